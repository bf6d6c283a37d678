/*
 * Fills gaps in the save data's key bindings from a fixed table, leaving bindings the player
 * already has untouched.
 */
#include "game/shell/KeyBinds.hpp"

#include "engine/save/save.hpp"

#include <string>

bool KeyBinds::gamepad = false;

const KeyBinds::Default KeyBinds::defaults[9] = {
    {"upBind", "W"},
    {"downBind", "S"},
    {"leftBind", "A"},
    {"rightBind", "D"},
    {"gpupBind", "DPAD_UP"},
    {"gpdownBind", "DPAD_DOWN"},
    {"gpleftBind", "DPAD_LEFT"},
    {"gprightBind", "DPAD_RIGHT"},
    {"killBind", "R"},
};

void KeyBinds::keyCheck() {
    engine::Value& data = engine::G::save().data();
    for (const Default& row : defaults) {
        if (data.get(row.saveKey).isNull()) {
            // The table holds string views, so the name is copied into a string first.
            data.set(row.saveKey, std::string(row.name));
        }
    }
}
