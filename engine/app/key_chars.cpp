/*
 * Maps an SDL key to a character code, with letters upper-cased under Shift or Caps Lock.
 */
#include "engine/app/key_chars.hpp"

namespace engine {

int stageCharCode(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if (k < 32 || k > 126) {
        return k == SDLK_RETURN ? 13 : (k == SDLK_TAB ? 9 : (k == SDLK_BACKSPACE ? 8 : 0));
    }
    if (k >= 'a' && k <= 'z' && (key.mod & (KMOD_SHIFT | KMOD_CAPS))) {
        return k - 'a' + 'A';
    }
    return k;
}

} // namespace engine
