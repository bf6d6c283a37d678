/*
 * Holds the multipliers and offsets that change a colour, with a test for values that change
 * nothing, and names the ways drawn pixels mix with those below.
 */
#pragma once

#include "engine/util/color.hpp"

namespace engine {

// Per-channel multiplier (0..1) and offset (−255..255) applied to straight-alpha colours.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Offsets and the alpha multiplier keep their defaults, so a tint scales the colour channels
    // and ignores the alpha of rgb.
    static ColorTransform tint(Color rgb) {
        ColorTransform t;
        t.redMultiplier = rgb.redFloat();
        t.greenMultiplier = rgb.greenFloat();
        t.blueMultiplier = rgb.blueFloat();
        return t;
    }
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
               alphaOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

enum class BlendMode { Normal, Add, Multiply, Screen };

} // namespace engine
