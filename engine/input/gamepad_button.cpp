/*
 * Supplies the one shared table that pairs gamepad button ids with their text names.
 */
#include "engine/input/gamepad_button.hpp"

namespace engine {
// NONE has no row and the ids 22 to 25 name nothing, so a code within [ANY, MAX_ID] does not
// always have a name.
const NameTable& GamepadButton::names() {
    using B = GamepadButton;
    // Built on the first call and reused from then on; the language guarantees a single
    // initialisation even with concurrent first calls. A constant added to the struct has no name
    // until it gets a row here, and MAX_ID has to grow with a higher id, as Gamepad sizes its
    // tracker from it.
    static const NameTable t{
        {"ANY", B::ANY},
        {"A", B::A},
        {"B", B::B},
        {"X", B::X},
        {"Y", B::Y},
        {"LEFT_SHOULDER", B::LEFT_SHOULDER},
        {"RIGHT_SHOULDER", B::RIGHT_SHOULDER},
        {"BACK", B::BACK},
        {"START", B::START},
        {"LEFT_STICK_CLICK", B::LEFT_STICK_CLICK},
        {"RIGHT_STICK_CLICK", B::RIGHT_STICK_CLICK},
        {"GUIDE", B::GUIDE},
        {"DPAD_UP", B::DPAD_UP},
        {"DPAD_DOWN", B::DPAD_DOWN},
        {"DPAD_LEFT", B::DPAD_LEFT},
        {"DPAD_RIGHT", B::DPAD_RIGHT},
        {"LEFT_TRIGGER_BUTTON", B::LEFT_TRIGGER_BUTTON},
        {"RIGHT_TRIGGER_BUTTON", B::RIGHT_TRIGGER_BUTTON},
        {"LEFT_TRIGGER", B::LEFT_TRIGGER},
        {"RIGHT_TRIGGER", B::RIGHT_TRIGGER},
        {"LEFT_ANALOG_STICK", B::LEFT_ANALOG_STICK},
        {"RIGHT_ANALOG_STICK", B::RIGHT_ANALOG_STICK},
        {"DPAD", B::DPAD},
        {"TILT_PITCH", B::TILT_PITCH},
        {"TILT_ROLL", B::TILT_ROLL},
        {"POINTER_X", B::POINTER_X},
        {"POINTER_Y", B::POINTER_Y},
        {"EXTRA_0", B::EXTRA_0},
        {"EXTRA_1", B::EXTRA_1},
        {"EXTRA_2", B::EXTRA_2},
        {"EXTRA_3", B::EXTRA_3},
        {"LEFT_STICK_DIGITAL_UP", B::LEFT_STICK_DIGITAL_UP},
        {"LEFT_STICK_DIGITAL_RIGHT", B::LEFT_STICK_DIGITAL_RIGHT},
        {"LEFT_STICK_DIGITAL_DOWN", B::LEFT_STICK_DIGITAL_DOWN},
        {"LEFT_STICK_DIGITAL_LEFT", B::LEFT_STICK_DIGITAL_LEFT},
        {"RIGHT_STICK_DIGITAL_UP", B::RIGHT_STICK_DIGITAL_UP},
        {"RIGHT_STICK_DIGITAL_RIGHT", B::RIGHT_STICK_DIGITAL_RIGHT},
        {"RIGHT_STICK_DIGITAL_DOWN", B::RIGHT_STICK_DIGITAL_DOWN},
        {"RIGHT_STICK_DIGITAL_LEFT", B::RIGHT_STICK_DIGITAL_LEFT},
    };
    return t;
}

} // namespace engine
