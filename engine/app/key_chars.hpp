#pragma once

#include <SDL_keyboard.h>

namespace engine {

// The character code a stage key event carries for an SDL key (0 for keys that type nothing).
int stageCharCode(const SDL_Keysym& key);

} // namespace engine
