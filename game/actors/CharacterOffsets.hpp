#pragma once

#include <string>
#include <string_view>
#include <vector>

// A character's offsets file: one "animName x y" line per animation, fields split at every
// single space, numbers read as whole numbers (unreadable or missing ones are 0).
struct CharacterOffset {
    std::string name;
    double x = 0;
    double y = 0;
};

class CharacterOffsets {
public:
    CharacterOffsets() = delete;

    // The asset id of that character's file in that library.
    static std::string path(std::string_view character, std::string_view library);
    // One entry per line, in file order (later lines of a name win when they are stored).
    static std::vector<CharacterOffset> parse(const std::vector<std::string>& lines);
};
