#pragma once

#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/state.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fxtest {

// A frame of 1/64 s: sums of it are exact, so "after 1 s" is an exact frame count.
constexpr double kFrame = 1.0 / 64;

// A state whose update runs a hook the test sets.
class HookState : public engine::State {
public:
    std::function<void()> onUpdate;
    void update(double elapsed) override {
        if (onUpdate) {
            onUpdate();
        }
        State::update(elapsed);
    }
};

// A stepped game with empty tween and timer managers.
class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Tween::globalManager().clear();
        engine::Timer::globalManager().clear();
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<HookState>(); });
    }
    void TearDown() override {
        engine::Tween::globalManager().clear();
        engine::Timer::globalManager().clear();
        game.reset();
    }
    void step(int frames = 1) { game->steps(frames, kFrame); }
    std::shared_ptr<HookState> state() { return game->state<HookState>(); }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

} // namespace fxtest
