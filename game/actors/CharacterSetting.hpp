#pragma once

#include <cstdint>

// How one character's picture is placed on the story menu: drawing offset, size factor and
// facing. Immutable once built.
class CharacterSetting {
public:
    explicit CharacterSetting(int32_t x = 0, int32_t y = 0, double scale = 1.0,
                              bool flipped = false)
        : x(x), y(y), scale(scale), flipped(flipped) {}

    const int32_t x;
    const int32_t y;
    const double scale;
    const bool flipped;

    // Whether a sprite whose own mirror flag is `spriteFlipX` must be drawn mirrored.
    bool mirrors(bool spriteFlipX) const { return flipped != spriteFlipX; }
};
