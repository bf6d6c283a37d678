#pragma once

#include <cstdint>

// Number helpers for the texts that show accuracy, timing and percentages.
class HelperFunctions {
public:
    HelperFunctions() = delete;

    // Rounds to `precision` decimals, halves upwards; a negative precision rounds to tens,
    // hundreds and so on. The rounding goes through binary floats: 1.005 to 2 decimals is 1.
    static double truncateFloat(double number, int32_t precision);
};
