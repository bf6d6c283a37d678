/*
 * Checks the easing curves as plain functions from progress to eased value, with no game running.
 * A table pins exact values at chosen points, a second case looks for jumps at the middle of
 * in-out curves, and a third checks that curves start at 0 and end at 1. The curve's name travels
 * with each function pointer so that a failure says which one is wrong.
 */
#include "engine/fx/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace Ease = engine::Ease;

// One row of the table: calling ease with t must give expected. Results may lie outside 0 to 1, as
// backOut(0.5) overshoots to 1.0876975 and elasticInOut(0.25) dips to −0.0625.
struct Point {
    const char* name;
    double (*ease)(double);
    double t;
    double expected;
};

// Values worked out by hand from the curves the game's timing depends on.
const Point kTable[] = {
    {"linear", Ease::linear, 0.3, 0.3},
    {"quadInOut", Ease::quadInOut, 0.25, 0.125},
    {"quadInOut", Ease::quadInOut, 0.5, 0.5},
    {"quadInOut", Ease::quadInOut, 0.75, 0.875},
    {"cubeInOut", Ease::cubeInOut, 0.25, 0.0625},
    {"cubeInOut", Ease::cubeInOut, 0.75, 0.9375},
    {"quartInOut", Ease::quartInOut, 0.25, 0.03125},
    {"quartInOut", Ease::quartInOut, 0.5, 0.5},
    {"quartInOut", Ease::quartInOut, 0.75, 0.96875},
    {"expoInOut", Ease::expoInOut, 0, 0.00048828125},
    {"expoInOut", Ease::expoInOut, 0.25, 0.015625},
    {"expoInOut", Ease::expoInOut, 0.5, 0.5},
    {"expoInOut", Ease::expoInOut, 0.75, 0.984375},
    {"expoInOut", Ease::expoInOut, 1, 0.99951171875},
    {"circOut", Ease::circOut, 0.5, 0.8660254037844386},
    {"circOut", Ease::circOut, 1, 1},
    {"backOut", Ease::backOut, 0.5, 1.0876975},
    {"backOut", Ease::backOut, 0, 0},
    {"backOut", Ease::backOut, 1, 1},
    {"elasticInOut", Ease::elasticInOut, 0.25, -0.0625},
    {"elasticInOut", Ease::elasticInOut, 0.75, 1.0625},
};

TEST(Ease, ValuesAtChosenPoints) {
    for (const Point& p : kTable) {
        EXPECT_NEAR(p.ease(p.t), p.expected, 1e-12) << p.name << "(" << p.t << ")";
    }
}

TEST(Ease, InOutCurvesMeetAtTheMiddle) {
    // Both branches of each in-out curve give the same value on either side of 0.5.
    const std::pair<const char*, double (*)(double)> curves[] = {
        {"quadInOut", Ease::quadInOut},
        {"cubeInOut", Ease::cubeInOut},
        {"quartInOut", Ease::quartInOut},
        {"expoInOut", Ease::expoInOut},
        {"elasticInOut", Ease::elasticInOut}};
    for (auto [name, ease] : curves) {
        // The two samples are only 2e-9 apart, so a continuous curve barely moves between them and
        // a difference above 1e-6 means that the halves don't join.
        EXPECT_NEAR(ease(0.5 - 1e-9), ease(0.5 + 1e-9), 1e-6) << name;
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    const std::pair<const char*, double (*)(double)> curves[] = {
        {"quadIn", Ease::quadIn},           {"quadOut", Ease::quadOut},
        {"cubeIn", Ease::cubeIn},           {"cubeOut", Ease::cubeOut},
        {"quartIn", Ease::quartIn},         {"quartOut", Ease::quartOut},
        {"quintIn", Ease::quintIn},         {"quintOut", Ease::quintOut},
        {"quintInOut", Ease::quintInOut},   {"sineIn", Ease::sineIn},
        {"sineOut", Ease::sineOut},         {"sineInOut", Ease::sineInOut},
        {"circIn", Ease::circIn},           {"circInOut", Ease::circInOut},
        {"backIn", Ease::backIn},           {"backInOut", Ease::backInOut},
        {"bounceIn", Ease::bounceIn},       {"bounceOut", Ease::bounceOut},
        {"bounceInOut", Ease::bounceInOut}, {"elasticOut", Ease::elasticOut},
    };
    // The tolerance of 1e-3 would hide a miss of 2^-10 = 0.0009765625, so the exponential curves
    // are left out of this list and pinned separately below.
    for (auto [name, ease] : curves) {
        EXPECT_NEAR(ease(0), 0, 1e-3) << name;
        EXPECT_NEAR(ease(1), 1, 1e-3) << name;
    }
    // The exponential ones stop short of the ends by design.
    EXPECT_NEAR(Ease::expoIn(0), 0.0009765625, 1e-15);
    // The mirror image of expoIn(0): 1 − 2^-10.
    EXPECT_NEAR(Ease::expoOut(1), 0.9990234375, 1e-15);
}

} // namespace
