/*
 * Translates between SDL's controller inputs and the engine's gamepad button ids through two
 * constant tables, one of real buttons and one of axis directions. gamepadButtonFromSdl and
 * axisButtons lead from SDL to ids, while gamepadControlFor searches both tables the other way, so
 * a new row serves both directions. Nothing here keeps state, so the lookups may come in any
 * order.
 */
#include "engine/input/sdl_gamepad.hpp"

#include "engine/input/gamepad_button.hpp"

namespace engine {
namespace {

using B = GamepadButton;

struct ButtonPair {
    SDL_GameControllerButton button;
    int buttonId;
};

constexpr ButtonPair kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, B::A},
    {SDL_CONTROLLER_BUTTON_B, B::B},
    {SDL_CONTROLLER_BUTTON_X, B::X},
    {SDL_CONTROLLER_BUTTON_Y, B::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, B::LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, B::RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_BACK, B::BACK},
    {SDL_CONTROLLER_BUTTON_START, B::START},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, B::LEFT_STICK_CLICK},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, B::RIGHT_STICK_CLICK},
    {SDL_CONTROLLER_BUTTON_GUIDE, B::GUIDE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, B::DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, B::DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, B::DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, B::DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_PADDLE1, B::EXTRA_0},
    {SDL_CONTROLLER_BUTTON_PADDLE2, B::EXTRA_1},
    {SDL_CONTROLLER_BUTTON_PADDLE3, B::EXTRA_2},
    {SDL_CONTROLLER_BUTTON_PADDLE4, B::EXTRA_3},
};

// SDL's stick axes grow rightwards and downwards.
constexpr AxisButton kAxisButtons[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, B::LEFT_TRIGGER_BUTTON},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, B::LEFT_TRIGGER},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, B::RIGHT_TRIGGER_BUTTON},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, B::RIGHT_TRIGGER},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, B::LEFT_STICK_DIGITAL_UP},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, B::LEFT_STICK_DIGITAL_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, B::LEFT_STICK_DIGITAL_DOWN},
    {SDL_CONTROLLER_AXIS_LEFTX, -1, B::LEFT_STICK_DIGITAL_LEFT},
    {SDL_CONTROLLER_AXIS_RIGHTY, -1, B::RIGHT_STICK_DIGITAL_UP},
    {SDL_CONTROLLER_AXIS_RIGHTX, 1, B::RIGHT_STICK_DIGITAL_RIGHT},
    {SDL_CONTROLLER_AXIS_RIGHTY, 1, B::RIGHT_STICK_DIGITAL_DOWN},
    {SDL_CONTROLLER_AXIS_RIGHTX, -1, B::RIGHT_STICK_DIGITAL_LEFT},
};

} // namespace

int gamepadButtonFromSdl(SDL_GameControllerButton button) {
    for (const auto& b : kButtons) {
        if (b.button == button) {
            return b.buttonId;
        }
    }
    return -1;
}

// Each trigger has two rows, so a caller has to walk the whole list instead of stopping at the
// first row of an axis: the left trigger drives both LEFT_TRIGGER_BUTTON and LEFT_TRIGGER. The
// span views a static table and stays valid for the whole run.
std::span<const AxisButton> axisButtons() {
    return kAxisButtons;
}

std::optional<GamepadControl> gamepadControlFor(int buttonId) {
    for (const auto& b : kButtons) {
        if (b.buttonId == buttonId) {
            // A button has no direction, so the sign is a constant 1 here; LEFT_STICK_DIGITAL_UP,
            // found in the second table, gives {true, SDL_CONTROLLER_AXIS_LEFTY, -1}.
            return GamepadControl{false, int(b.button), 1};
        }
    }
    for (const auto& a : kAxisButtons) {
        if (a.buttonId == buttonId) {
            return GamepadControl{true, int(a.axis), a.sign};
        }
    }
    return std::nullopt;
}

} // namespace engine
