#pragma once

#include "engine/assets/assets.hpp"

#include <string>
#include <string_view>

// A path below the game's folder (the one holding "assets/") as the file calls take it: the
// working directory in the running game, the pack's folder in tests.
inline std::string gameFile(std::string_view relative) {
    return engine::Assets::store().diskPath(relative);
}

// Names from data files (song lists, .sm headers) that become one part of a path.
namespace file_names {

inline bool separatorOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
}

// A name that stays inside its folder: no separator, no control character, not "." or "..".
inline bool isPlain(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        if (separatorOrControl(c)) {
            return false;
        }
    }
    return true;
}

// The name made plain: separators and control characters become "_", and a name that would
// still leave its folder becomes "_".
inline std::string plain(std::string name) {
    for (char& c : name) {
        if (separatorOrControl(c)) {
            c = '_';
        }
    }
    return isPlain(name) ? name : "_";
}

} // namespace file_names
