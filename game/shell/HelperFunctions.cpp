#include "game/shell/HelperFunctions.hpp"

#include <cmath>

double HelperFunctions::truncateFloat(double number, int32_t precision) {
    const double scale = std::pow(10.0, precision);
    const double scaled = number * scale;
    // Rounded in floats rather than through a 32-bit integer, so large values do not wrap; a
    // scale that over- or underflows leaves the number as it is.
    if (!std::isfinite(scaled) || scale == 0) {
        return number;
    }
    return std::floor(scaled + 0.5) / scale;
}
