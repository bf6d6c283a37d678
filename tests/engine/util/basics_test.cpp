/*
 * Checks number conversion, rounding and packed colours at the edges, where a plain C++ cast would
 * be undefined or round differently.
 */
#include "engine/util/color.hpp"
#include "engine/util/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MathToInt, TruncatesTowardsZeroAndNeverOverflows) {
    struct Case {
        double input;
        int32_t expected;
    };
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {std::nan(""), 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::math::toInt(c.input), c.expected) << c.input;
    }
}

TEST(MathRound, HalvesRoundUpLikeTheRuntime) {
    EXPECT_EQ(engine::math::round(2.5), 3);
    // std::round would give -3; here a half goes towards positive infinity.
    EXPECT_EQ(engine::math::round(-2.5), -2);
    EXPECT_DOUBLE_EQ(engine::math::roundDecimal(87.3333, 2), 87.33);
}

TEST(ColorChannels, RoundTripAndInterpolate) {
    engine::Color c = engine::Color::fromRGB(10, 20, 30, 40);
    // Alpha is the last argument but the top byte: 40 is 0x28, followed by 0A, 14 and 1E.
    EXPECT_EQ(c.argb, 0x280A141Eu);
    EXPECT_EQ(c.red(), 10);
    EXPECT_EQ(c.rgb(), 0x0A141Eu);
    engine::Color mid = engine::Color::interpolate(engine::Color::BLACK, engine::Color::WHITE, 0.5);
    // Halfway is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(mid.red(), 127);
    EXPECT_EQ(mid.alpha(), 255);
}

} // namespace
