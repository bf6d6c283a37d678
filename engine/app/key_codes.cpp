/*
 * Translates SDL keys into the engine's key codes and character codes. The key code lookup goes in
 * stages, and the first match wins: letters and digits by keycode, which follows the keyboard
 * layout; keypad, navigation, modifier and function keys by scancode, which names the physical
 * key; then punctuation and control keys by keycode.
 */
#include "engine/app/key_codes.hpp"

namespace engine {

int stageKeyCode(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) {
        // SDL's letter keycodes are the lower-case characters whatever Shift does, so C gives 65 +
        // 2 = 67, the code of a capital.
        return 65 + (k - SDLK_a);
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return 48 + (k - SDLK_0);
    }
    // Keypad digits get codes apart from the main row, 96 to 105 against 48 to 57, while keypad
    // Enter shares 13 with Return. Num Lock is not consulted.
    switch (key.scancode) {
    case SDL_SCANCODE_KP_0:
        return 96;
    case SDL_SCANCODE_KP_1:
        return 97;
    case SDL_SCANCODE_KP_2:
        return 98;
    case SDL_SCANCODE_KP_3:
        return 99;
    case SDL_SCANCODE_KP_4:
        return 100;
    case SDL_SCANCODE_KP_5:
        return 101;
    case SDL_SCANCODE_KP_6:
        return 102;
    case SDL_SCANCODE_KP_7:
        return 103;
    case SDL_SCANCODE_KP_8:
        return 104;
    case SDL_SCANCODE_KP_9:
        return 105;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_DELETE:
        return 46;
    // Left and right modifiers share one code, so a listener cannot tell them apart by it.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 18;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_PRINTSCREEN:
        return 301;
    default:
        break;
    }
    // F1 to F12 are consecutive scancodes: F5 gives 112 + 4 = 116.
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
        return 112 + (key.scancode - SDL_SCANCODE_F1);
    }
    switch (k) {
    case SDLK_ESCAPE:
        return 27;
    case SDLK_MINUS:
        return 189;
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return 187;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_BACKSLASH:
        return 220;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_QUOTE:
        return 222;
    case SDLK_RETURN:
        return 13;
    case SDLK_COMMA:
        return 188;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_SPACE:
        return 32;
    case SDLK_TAB:
        return 9;
    default:
        return 0;
    }
}

int stageCharCode(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    // Arrows, function keys and the like have keycodes far above 126 and give 0, as does Escape,
    // at 27; Return, Tab and Backspace keep their control codes.
    if (k < 32 || k > 126) {
        return k == SDLK_RETURN ? 13 : (k == SDLK_TAB ? 9 : (k == SDLK_BACKSPACE ? 8 : 0));
    }
    if (k >= 'a' && k <= 'z' && (key.mod & (KMOD_SHIFT | KMOD_CAPS))) {
        return k - 'a' + 'A';
    }
    return k;
}

} // namespace engine
