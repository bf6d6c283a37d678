#pragma once

#include "engine/util/color.hpp"
#include "engine/util/value.hpp"

namespace engine {

// Registers the Props tables of the engine's own classes (Basic, Object, Sprite, State, Camera,
// Window, Emitter) so that tweens and scripts reach their fields by name. Idempotent; tweens call
// it themselves, a script host should call it at start-up.
void registerEngineProps();

// Colours travel as Int holding the 32-bit ARGB pattern (0xFFFF0000 reads as a negative Int);
// a Float beyond the Int range (a script's 4294901760) is taken modulo 2^32.
Value colorToValue(Color color);
Color colorFromValue(const Value& value);

} // namespace engine
