#pragma once

#include <SDL_keyboard.h>

namespace engine {

// The engine key code of an SDL key, 0 when the key is outside the table. Letters, digits and
// punctuation follow the keyboard layout (the key that types "z" is Z on any layout); keypad,
// arrows, function keys and modifiers follow the physical key, left and right merged. On layouts
// whose letter keys type no Latin character, those keys fall back to their physical position.
int keyCodeFromSdl(const SDL_Keysym& keysym);

// The keysym a US keyboard reports for an engine key code, for scripted input; a code outside the
// table gives SDL_SCANCODE_UNKNOWN.
SDL_Keysym sdlKeysymForCode(int code);

} // namespace engine
