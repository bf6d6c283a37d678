/*
 * Maps SDL keys to engine key codes and back through one table whose rows say whether a key is
 * known by its position or by the character it types. keyCodeFromSdl makes up to three passes over
 * the table: position rows by scancode, character rows by keycode, and, for keycodes outside
 * ASCII, character rows by scancode. sdlKeysymForCode goes the other way and takes the first row
 * of a code, so the order of rows with the same code matters. The table is constant and nothing
 * else is shared.
 */
#include "engine/input/sdl_keys.hpp"

#include "engine/input/keys.hpp"

#include <array>

namespace engine {
namespace {

// How a key is recognised: by the character the layout gives it, or by its physical position.
enum class MatchBy { Keycode, Scancode };

// One row of the table. Both SDL identities are filled in whichever one `by` selects, because
// sdlKeysymForCode reports the pair and the last pass of keyCodeFromSdl looks up character rows by
// scancode.
struct SdlKey {
    int code;
    SDL_Scancode scancode; // the key's position on a US keyboard
    SDL_Keycode keycode;   // what a US layout reports for it
    MatchBy by;
};

// The first entry of a code is the one scripted input reports; later ones are merged keys.
constexpr auto K = MatchBy::Keycode;
// K and S stand for the matching mode in the last column; Key::K and Key::S in the rows are the
// letter keys.
constexpr auto S = MatchBy::Scancode;
// Several rows may share a code. PLUS has two with the same scancode: SDLK_EQUALS is what a US
// keyboard reports, and SDLK_PLUS catches layouts where + is a key of its own. Scripted input gets
// the first row, so swapping the two would change the event it sends.
constexpr SdlKey kKeys[] = {
    {Key::A, SDL_SCANCODE_A, SDLK_a, K},
    {Key::B, SDL_SCANCODE_B, SDLK_b, K},
    {Key::C, SDL_SCANCODE_C, SDLK_c, K},
    {Key::D, SDL_SCANCODE_D, SDLK_d, K},
    {Key::E, SDL_SCANCODE_E, SDLK_e, K},
    {Key::F, SDL_SCANCODE_F, SDLK_f, K},
    {Key::G, SDL_SCANCODE_G, SDLK_g, K},
    {Key::H, SDL_SCANCODE_H, SDLK_h, K},
    {Key::I, SDL_SCANCODE_I, SDLK_i, K},
    {Key::J, SDL_SCANCODE_J, SDLK_j, K},
    {Key::K, SDL_SCANCODE_K, SDLK_k, K},
    {Key::L, SDL_SCANCODE_L, SDLK_l, K},
    {Key::M, SDL_SCANCODE_M, SDLK_m, K},
    {Key::N, SDL_SCANCODE_N, SDLK_n, K},
    {Key::O, SDL_SCANCODE_O, SDLK_o, K},
    {Key::P, SDL_SCANCODE_P, SDLK_p, K},
    {Key::Q, SDL_SCANCODE_Q, SDLK_q, K},
    {Key::R, SDL_SCANCODE_R, SDLK_r, K},
    {Key::S, SDL_SCANCODE_S, SDLK_s, K},
    {Key::T, SDL_SCANCODE_T, SDLK_t, K},
    {Key::U, SDL_SCANCODE_U, SDLK_u, K},
    {Key::V, SDL_SCANCODE_V, SDLK_v, K},
    {Key::W, SDL_SCANCODE_W, SDLK_w, K},
    {Key::X, SDL_SCANCODE_X, SDLK_x, K},
    {Key::Y, SDL_SCANCODE_Y, SDLK_y, K},
    {Key::Z, SDL_SCANCODE_Z, SDLK_z, K},
    {Key::ZERO, SDL_SCANCODE_0, SDLK_0, K},
    {Key::ONE, SDL_SCANCODE_1, SDLK_1, K},
    {Key::TWO, SDL_SCANCODE_2, SDLK_2, K},
    {Key::THREE, SDL_SCANCODE_3, SDLK_3, K},
    {Key::FOUR, SDL_SCANCODE_4, SDLK_4, K},
    {Key::FIVE, SDL_SCANCODE_5, SDLK_5, K},
    {Key::SIX, SDL_SCANCODE_6, SDLK_6, K},
    {Key::SEVEN, SDL_SCANCODE_7, SDLK_7, K},
    {Key::EIGHT, SDL_SCANCODE_8, SDLK_8, K},
    {Key::NINE, SDL_SCANCODE_9, SDLK_9, K},
    {Key::MINUS, SDL_SCANCODE_MINUS, SDLK_MINUS, K},
    {Key::PLUS, SDL_SCANCODE_EQUALS, SDLK_EQUALS, K},
    {Key::PLUS, SDL_SCANCODE_EQUALS, SDLK_PLUS, K},
    {Key::LBRACKET, SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, K},
    {Key::RBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, K},
    {Key::BACKSLASH, SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, K},
    {Key::SEMICOLON, SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, K},
    {Key::QUOTE, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, K},
    {Key::COMMA, SDL_SCANCODE_COMMA, SDLK_COMMA, K},
    {Key::PERIOD, SDL_SCANCODE_PERIOD, SDLK_PERIOD, K},
    {Key::SLASH, SDL_SCANCODE_SLASH, SDLK_SLASH, K},
    {Key::GRAVEACCENT, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, K},
    // Keys that type no character report the same keycode on every layout; matching the keycode
    // keeps a user's own remapping (caps lock as escape, say).
    {Key::SPACE, SDL_SCANCODE_SPACE, SDLK_SPACE, K},
    {Key::ENTER, SDL_SCANCODE_RETURN, SDLK_RETURN, K},
    {Key::ENTER, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, S},
    {Key::ESCAPE, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, K},
    {Key::BACKSPACE, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, K},
    {Key::TAB, SDL_SCANCODE_TAB, SDLK_TAB, K},
    {Key::DELETE, SDL_SCANCODE_DELETE, SDLK_DELETE, K},
    {Key::INSERT, SDL_SCANCODE_INSERT, SDLK_INSERT, K},
    {Key::HOME, SDL_SCANCODE_HOME, SDLK_HOME, K},
    {Key::END, SDL_SCANCODE_END, SDLK_END, K},
    {Key::PAGEUP, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, K},
    {Key::PAGEDOWN, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, K},
    {Key::CAPSLOCK, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, K},
    {Key::PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, K},
    {Key::UP, SDL_SCANCODE_UP, SDLK_UP, S},
    {Key::DOWN, SDL_SCANCODE_DOWN, SDLK_DOWN, S},
    {Key::LEFT, SDL_SCANCODE_LEFT, SDLK_LEFT, S},
    {Key::RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, S},
    {Key::SHIFT, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, S},
    {Key::SHIFT, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, S},
    {Key::CONTROL, SDL_SCANCODE_LCTRL, SDLK_LCTRL, S},
    {Key::CONTROL, SDL_SCANCODE_RCTRL, SDLK_RCTRL, S},
    {Key::ALT, SDL_SCANCODE_LALT, SDLK_LALT, S},
    {Key::ALT, SDL_SCANCODE_RALT, SDLK_RALT, S},
    {Key::F1, SDL_SCANCODE_F1, SDLK_F1, S},
    {Key::F2, SDL_SCANCODE_F2, SDLK_F2, S},
    {Key::F3, SDL_SCANCODE_F3, SDLK_F3, S},
    {Key::F4, SDL_SCANCODE_F4, SDLK_F4, S},
    {Key::F5, SDL_SCANCODE_F5, SDLK_F5, S},
    {Key::F6, SDL_SCANCODE_F6, SDLK_F6, S},
    {Key::F7, SDL_SCANCODE_F7, SDLK_F7, S},
    {Key::F8, SDL_SCANCODE_F8, SDLK_F8, S},
    {Key::F9, SDL_SCANCODE_F9, SDLK_F9, S},
    {Key::F10, SDL_SCANCODE_F10, SDLK_F10, S},
    {Key::F11, SDL_SCANCODE_F11, SDLK_F11, S},
    {Key::F12, SDL_SCANCODE_F12, SDLK_F12, S},
    {Key::NUMPADZERO, SDL_SCANCODE_KP_0, SDLK_KP_0, S},
    {Key::NUMPADONE, SDL_SCANCODE_KP_1, SDLK_KP_1, S},
    {Key::NUMPADTWO, SDL_SCANCODE_KP_2, SDLK_KP_2, S},
    {Key::NUMPADTHREE, SDL_SCANCODE_KP_3, SDLK_KP_3, S},
    {Key::NUMPADFOUR, SDL_SCANCODE_KP_4, SDLK_KP_4, S},
    {Key::NUMPADFIVE, SDL_SCANCODE_KP_5, SDLK_KP_5, S},
    {Key::NUMPADSIX, SDL_SCANCODE_KP_6, SDLK_KP_6, S},
    {Key::NUMPADSEVEN, SDL_SCANCODE_KP_7, SDLK_KP_7, S},
    {Key::NUMPADEIGHT, SDL_SCANCODE_KP_8, SDLK_KP_8, S},
    {Key::NUMPADNINE, SDL_SCANCODE_KP_9, SDLK_KP_9, S},
    {Key::NUMPADMINUS, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, S},
    {Key::NUMPADPLUS, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, S},
    {Key::NUMPADPERIOD, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, S},
    {Key::NUMPADMULTIPLY, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, S},
};

// Printable ASCII keycodes: layouts whose keys type other characters report those instead.
bool isLatinKeycode(SDL_Keycode keycode) {
    // Keycodes that SDL derives from a scancode, such as SDLK_F1, have a high bit set and fall
    // outside this range, as does 0 for an unknown key. Control characters such as SDLK_RETURN
    // (13) fall inside it.
    return keycode > 0 && keycode < 128;
}

} // namespace

int keyCodeFromSdl(const SDL_Keysym& keysym) {
    for (const auto& k : kKeys) {
        // Position rows come first, so the physical key decides for them whatever keycode the
        // layout reports. Both Enter keys end as Key::ENTER, the keypad one here and the main one
        // in the next pass.
        if (k.by == MatchBy::Scancode && k.scancode == keysym.scancode) {
            return k.code;
        }
    }
    // On a French layout the key at the US Q position reports SDLK_a, which matches the A row here
    // although its scancode is SDL_SCANCODE_Q.
    for (const auto& k : kKeys) {
        if (k.by == MatchBy::Keycode && k.keycode == keysym.sym) {
            return k.code;
        }
    }
    // A Cyrillic layout reports 1092 for the key at the US A position, so that key becomes Key::A
    // by its scancode. An ASCII character without a row, such as # (35), is not looked up by
    // position and gives 0; otherwise it would pass for the key a US keyboard has there.
    if (!isLatinKeycode(keysym.sym)) {
        for (const auto& k : kKeys) {
            if (k.by == MatchBy::Keycode && k.scancode == keysym.scancode) {
                return k.code;
            }
        }
    }
    return 0;
}

// Merged keys come back as their first row: Key::SHIFT gives the left shift and Key::ENTER the
// main Enter key. Feeding the result to keyCodeFromSdl returns the same code. The modifier state
// stays zero, and for an unknown code the keycode does too.
SDL_Keysym sdlKeysymForCode(int code) {
    SDL_Keysym keysym{};
    keysym.scancode = SDL_SCANCODE_UNKNOWN;
    for (const auto& k : kKeys) {
        if (k.code == code) {
            keysym.scancode = k.scancode;
            keysym.sym = k.keycode;
            break;
        }
    }
    return keysym;
}

} // namespace engine
