#pragma once

#include "engine/input/name_table.hpp"

#include <string_view>

namespace engine {

// Gamepad button ids, with the names that save files store. Triggers and the digital stick
// directions are derived from the analog axes; the analog, tilt and pointer ids name no
// digital control and are never pressed.
struct GamepadButton : NamedCodes<GamepadButton> {
    static constexpr int ANY = -2;
    static constexpr int NONE = -1;

    static constexpr int A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5,
                         BACK = 6, START = 7, LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9,
                         GUIDE = 10, DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14,
                         LEFT_TRIGGER_BUTTON = 15, RIGHT_TRIGGER_BUTTON = 16, LEFT_TRIGGER = 17,
                         RIGHT_TRIGGER = 18, LEFT_ANALOG_STICK = 19, RIGHT_ANALOG_STICK = 20,
                         DPAD = 21, TILT_PITCH = 26, TILT_ROLL = 27, POINTER_X = 28, POINTER_Y = 29,
                         EXTRA_0 = 30, EXTRA_1 = 31, EXTRA_2 = 32, EXTRA_3 = 33,
                         LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35,
                         LEFT_STICK_DIGITAL_DOWN = 36, LEFT_STICK_DIGITAL_LEFT = 37,
                         RIGHT_STICK_DIGITAL_UP = 38, RIGHT_STICK_DIGITAL_RIGHT = 39,
                         RIGHT_STICK_DIGITAL_DOWN = 40, RIGHT_STICK_DIGITAL_LEFT = 41;

    // Every id lies in [ANY, MAX_ID].
    static constexpr int MAX_ID = RIGHT_STICK_DIGITAL_LEFT;

    // The 39 names in table order.
    static const NameTable& names();
};

} // namespace engine
