#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::math {

// Truncates towards zero like the runtime's Int conversion; NaN gives 0 and out-of-range values
// clamp instead of invoking undefined behaviour.
inline int32_t toInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

inline int32_t floorInt(double v) {
    return toInt(std::floor(v));
}
inline int32_t ceilInt(double v) {
    return toInt(std::ceil(v));
}

// The runtime's Math.round: halves round towards positive infinity.
inline double round(double v) {
    return std::floor(v + 0.5);
}

inline double roundDecimal(double v, int precision) {
    double mult = std::pow(10.0, precision);
    return round(v * mult) / mult;
}

inline double bound(double v, double min, double max) {
    double lower = v < min ? min : v;
    return lower > max ? max : lower;
}

inline double lerp(double a, double b, double ratio) {
    return a + ratio * (b - a);
}

inline double remapToRange(double v, double start1, double end1, double start2, double end2) {
    return start2 + (v - start1) * ((end2 - start2) / (end1 - start1));
}

} // namespace engine::math
