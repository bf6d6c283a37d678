/*
 * Pins the numbers behind hit accuracy: wife3 turns a hit's deviation and a time scale into
 * points, erf is an approximation measured against std::erf, and truncateFloat rounds to a chosen
 * number of decimals. The tests feed tables of inputs to static functions and compare the results,
 * with no set-up shared between them.
 */
#include "game/shell/EtternaFunctions.hpp"
#include "game/shell/HelperFunctions.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Wife3, CurveAtTheDefaultTimeScale) {
    struct Case {
        double deviation;
        double points;
        double tolerance;
    };
    // A tolerance of 0 makes EXPECT_NEAR demand the exact value. It is used on the flat ends of
    // the curve: full points at 5 and the floor of -5.5 at 166.
    const Case cases[] = {
        {0, 1, 0},
        {5, 1, 0},
        {-5, 1, 0},
        {10, 0.99939, 5e-6},
        {20, 0.99494, 5e-6},
        {30, 0.97078, 5e-6},
        {45, 0.78724, 5e-6},
        {65, 0.000000001, 1e-12},
        {66, -0.05446, 5e-6},
        {100, -1.90594, 5e-6},
        {166, -5.5, 0},
        {500, -5.5, 0},
        // Late hits mirror early ones.
        {-30, 0.97078, 5e-6},
        {-45, 0.78724, 5e-6},
        {-100, -1.90594, 5e-6},
        {-166, -5.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EtternaFunctions::wife3(c.deviation, 1), c.points, c.tolerance) << c.deviation;
    }
    EXPECT_EQ(EtternaFunctions::wife3(std::nan(""), 1), -5.5);
}

TEST(Wife3, OtherTimeScales) {
    EXPECT_NEAR(EtternaFunctions::wife3(200, 2.006024), -2.2261, 5e-5);
    EXPECT_NEAR(EtternaFunctions::wife3(5, 0.5), 0.99958, 5e-6);
    EXPECT_NEAR(EtternaFunctions::wife3(-5, 0.5), 0.99958, 5e-6);
    // A zero hit window (0 safe frames) gives full points only for a perfect hit.
    EXPECT_EQ(EtternaFunctions::wife3(0, 0), 1);
    EXPECT_EQ(EtternaFunctions::wife3(1, 0), -5.5);
}

TEST(Erf, ApproximationIsOddAndNearTheTrueFunction) {
    // The approximation gives about 1e-9 at zero rather than 0, so zero is checked here and stays
    // out of the loop that tests oddness.
    EXPECT_NEAR(EtternaFunctions::erf(0), 1e-9, 1e-12);
    for (double x : {0.1, 0.5, 1.0, 2.0, 3.5}) {
        EXPECT_NEAR(EtternaFunctions::erf(x), std::erf(x), 2e-7) << x;
        EXPECT_DOUBLE_EQ(EtternaFunctions::erf(-x), -EtternaFunctions::erf(x)) << x;
    }
}

TEST(TruncateFloat, RoundsHalvesUpToTheGivenDecimals) {
    struct Case {
        double number;
        int32_t precision;
        double expected;
    };
    // The number is scaled, rounded and scaled back: 12.3456 becomes 1234.56, 1235, then 12.35.
    // Halves go towards positive infinity, so -2.5 gives -2. The double nearest 1.005 lies just
    // under the half, hence 1.0.
    const Case cases[] = {
        {12.3456, 2, 12.35},
        {0.5, 0, 1},
        {-2.5, 0, -2},
        {1234.5678, -1, 1230},
        {1.005, 2, 1.0},
        {99.99999, 2, 100},
        {96.8712, 2, 96.87},
        // Past the 32-bit range the value no longer wraps.
        {3e9, 0, 3e9},
        {-3e9, 2, -3e9},
        {1e300, 2, 1e300},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(c.number, c.precision), c.expected)
            << c.number << " to " << c.precision;
    }
    // Ten to the power 400 overflows a double and ten to the power -400 becomes zero, yet the
    // number must come back unchanged.
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(12.5, 400), 12.5);
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(12.5, -400), 12.5);
    EXPECT_TRUE(std::isnan(HelperFunctions::truncateFloat(std::nan(""), 2)));
}

} // namespace
