#pragma once

#include "engine/assets/assets.hpp"

#include <string>
#include <string_view>

// A path below the game's folder (the one holding "assets/") as the file calls take it: the
// working directory in the running game, the pack's folder in tests.
inline std::string gameFile(std::string_view relative) {
    return engine::Assets::store().diskPath(relative);
}
