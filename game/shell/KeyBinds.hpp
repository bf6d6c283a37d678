#pragma once

#include <string_view>

// The binding keys of the save data and whether the player uses a gamepad.
class KeyBinds {
public:
    KeyBinds() = delete;

    struct Default {
        std::string_view saveKey;
        std::string_view name;
    };
    // The nine binding keys with the key or button names they start with, in the order
    // keyCheck visits them.
    static const Default defaults[9];

    // Set at start-up from the gamepad manager; switched by the key binding menu.
    static bool gamepad;

    // Writes the default name of every binding key that is absent (null). A present value is
    // kept whatever it holds. Nothing is flushed.
    static void keyCheck();
};
