#pragma once

#include <optional>
#include <span>

#include <SDL_gamecontroller.h>

namespace engine {

// Where a gamepad button id comes from on an SDL game controller: a button, or one direction of an
// analog axis (sign +1 or -1) read as pressed past a threshold.
struct GamepadControl {
    bool isAxis = false;
    int sdlIndex = 0; // SDL_GameControllerButton or SDL_GameControllerAxis
    int sign = 1;
};

struct AxisButton {
    SDL_GameControllerAxis axis;
    int sign;
    int buttonId;
};

// The button id of an SDL controller button, -1 for buttons outside the table.
int gamepadButtonFromSdl(SDL_GameControllerButton button);
// The button ids read from axis directions: triggers and digital stick directions.
std::span<const AxisButton> axisButtons();
// The control that drives a button id; none for ids without a digital control.
std::optional<GamepadControl> gamepadControlFor(int buttonId);

} // namespace engine
