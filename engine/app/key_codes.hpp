#pragma once

#include <SDL_keyboard.h>

namespace engine {

// The engine key code of an SDL key (0 outside the engine's key table) and the character code the
// stage key events carry.
int stageKeyCode(const SDL_Keysym& key);
int stageCharCode(const SDL_Keysym& key);

} // namespace engine
