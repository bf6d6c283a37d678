/*
 * Checks the conversion between SDL keysyms and the engine's key codes. The first test lists
 * keysyms with the code each must give: the keycode decides when it names a character of the
 * table, and the scancode steps in for unknown or non-Latin keycodes and for keys known by their
 * place. The second test goes from each code to a keysym and back.
 */
#include "engine/input/keys.hpp"
#include "engine/input/sdl_keys.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::keyCodeFromSdl;

// The braces zero the fields that are not set here, so no modifier is reported as held.
SDL_Keysym sym(SDL_Scancode scancode, SDL_Keycode keycode) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = keycode;
    return k;
}

TEST(KeyCodeFromSdl, FollowsTheLayoutForCharactersAndThePositionForTheRest) {
    struct Case {
        const char* what;
        SDL_Keysym keysym;
        // 0 when the table has no code for the key.
        int code;
    };
    // Where the two fields disagree, the case shows which one wins. Scancode Q with keycode a
    // gives A, so the layout wins; scancode F with keycode 0x0430 gives F, because the table has
    // no such letter. The remapped caps lock shows that the keycode can also win for a key that
    // types no character.
    const Case cases[] = {
        {"US a", sym(SDL_SCANCODE_A, SDLK_a), Key::A},
        {"AZERTY: the key in the Q place types a", sym(SDL_SCANCODE_Q, SDLK_a), Key::A},
        {"QWERTZ: the key in the Y place types z", sym(SDL_SCANCODE_Y, SDLK_z), Key::Z},
        {"digit", sym(SDL_SCANCODE_7, SDLK_7), Key::SEVEN},
        {"equals is PLUS", sym(SDL_SCANCODE_EQUALS, SDLK_EQUALS), Key::PLUS},
        {"a layout's own plus key", sym(SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS), Key::PLUS},
        {"backquote", sym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), Key::GRAVEACCENT},
        {"quote", sym(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), Key::QUOTE},
        {"caps lock remapped to escape", sym(SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE), Key::ESCAPE},
        {"Cyrillic letter key falls back to its place", sym(SDL_SCANCODE_F, 0x0430), Key::F},
        {"unknown keycode on a digit key", sym(SDL_SCANCODE_2, SDLK_UNKNOWN), Key::TWO},
        {"arrow by position", sym(SDL_SCANCODE_LEFT, SDLK_UNKNOWN), Key::LEFT},
        {"right shift merges", sym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), Key::SHIFT},
        {"right control merges", sym(SDL_SCANCODE_RCTRL, SDLK_RCTRL), Key::CONTROL},
        {"AltGr is ALT", sym(SDL_SCANCODE_RALT, SDLK_MODE), Key::ALT},
        {"keypad digit", sym(SDL_SCANCODE_KP_4, SDLK_KP_4), Key::NUMPADFOUR},
        {"keypad enter is ENTER", sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Key::ENTER},
        {"keypad star", sym(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), Key::NUMPADMULTIPLY},
        {"F12", sym(SDL_SCANCODE_F12, SDLK_F12), Key::F12},
        {"print screen", sym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), Key::PRINTSCREEN},
        {"F13 is outside the table", sym(SDL_SCANCODE_F13, SDLK_F13), 0},
        {"keypad slash is outside the table", sym(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE), 0},
        {"the Windows key is outside the table", sym(SDL_SCANCODE_LGUI, SDLK_LGUI), 0},
        {"a Latin character the table lacks", sym(SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyCodeFromSdl(c.keysym), c.code) << c.what;
    }
}

TEST(KeyCodeFromSdl, EveryKeyOfTheTableComesBackFromItsScriptedKeysym) {
    for (const auto& [code, name] : Key::toStringMap()) {
        // ANY stands for no single physical key, so there is no keysym to ask for.
        if (code == Key::ANY) {
            continue;
        }
        // The trip starts from the code because several physical keys can share one, as both
        // shifts do; starting from a keysym would not always lead back to the same key.
        SDL_Keysym keysym = engine::sdlKeysymForCode(code);
        EXPECT_NE(keysym.scancode, SDL_SCANCODE_UNKNOWN) << name;
        EXPECT_EQ(keyCodeFromSdl(keysym), code) << name;
    }
    // A code without a key is marked by the unknown scancode.
    EXPECT_EQ(engine::sdlKeysymForCode(Key::NONE).scancode, SDL_SCANCODE_UNKNOWN);
}

} // namespace
