#pragma once

#include "engine/scene/state.hpp"

#include <functional>

// The joke screen: one picture with its own music, and after 25 seconds the program ends. No
// key leaves it.
class FunState : public engine::State {
public:
    FunState();

    static constexpr double showSeconds = 25;

    void create() override;
    void update(double elapsed) override;

    // Ends the program with an exit code. By default the running application's exit, which
    // raises its exit event (the save flush, presence shut down) before the loop ends; tests
    // that run no application put their own here. Empty: the default.
    static std::function<void(int code)> exitProgram;
};
