#pragma once

#include "engine/app/hooks.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

// Drives the input layer the way the loop does: injected events reach the SDL-event hooks, then
// the Input frame phase runs. No real device takes part.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::Input::install();
    }
    void TearDown() override {
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
    }

    // One frame: the events arrive, then the input update.
    static void frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) {
            engine::Input::inject(e);
        }
        engine::Input::feedInjected();
        engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    }
};
