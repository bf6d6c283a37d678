#pragma once

#include "engine/util/math.hpp"

#include <cmath>
#include <cstdint>

// The shown score of a menu moves `fraction` of the way to the stored one each frame, rounded
// down. Worked in double: stored scores far apart (an edited save) must not overflow the gap.
inline int32_t countScoreTowards(int32_t shown, int32_t target, double fraction) {
    return engine::math::floorInt(shown + (double(target) - shown) * fraction);
}

// Whether the shown score is within `margin` of the stored one.
inline bool scoreWithin(int32_t shown, int32_t target, double margin) {
    return std::abs(double(target) - shown) <= margin;
}
