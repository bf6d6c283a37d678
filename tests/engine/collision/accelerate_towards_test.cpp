/*
 * Checks that accelerating towards a point drops the old velocity and splits both the acceleration
 * and the top speed along the direction from the sprite's origin point to the target.
 */
#include "engine/scene/sprite.hpp"
#include "engine/scene/velocity.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AccelerateTowardsPoint, AimsFromTheOriginPoint) {
    engine::Sprite s(100, 100);
    s.origin = {10, 20};
    s.velocity = {55, -12};
    // From (110, 120) to (140, 160): a 3-4-5 triangle.
    engine::velocity::accelerateTowardsPoint(s, {140, 160}, 900, 950);
    EXPECT_EQ(s.velocity, (engine::Point{0, 0}));
    EXPECT_NEAR(s.acceleration.x, 900 * 0.6, 1e-9);
    EXPECT_NEAR(s.acceleration.y, 900 * 0.8, 1e-9);
    EXPECT_NEAR(s.maxVelocity.x, 950 * 0.6, 1e-9);
    EXPECT_NEAR(s.maxVelocity.y, 950 * 0.8, 1e-9);
}

TEST(AccelerateTowardsPoint, TopSpeedIsPositiveWhicheverWayItPoints) {
    engine::Sprite s(0, 0);
    // The direction is (-0.6, -0.8): acceleration keeps the sign, -0.6 * 600 = -360, while the cap
    // is a magnitude, 0.6 * 700 = 420.
    engine::velocity::accelerateTowardsPoint(s, {-30, -40}, 600, 700);
    EXPECT_NEAR(s.acceleration.x, -360, 1e-9);
    EXPECT_NEAR(s.acceleration.y, -480, 1e-9);
    EXPECT_NEAR(s.maxVelocity.x, 420, 1e-9);
    EXPECT_NEAR(s.maxVelocity.y, 560, 1e-9);
}

TEST(AccelerateTowardsPoint, TheMotionCapsAtTheSplitTopSpeed) {
    engine::Sprite s(0, 0);
    engine::velocity::accelerateTowardsPoint(s, {300, 400}, 900, 950);
    // Two seconds of motion; the cap is reached after 950 / 900, about 1.06 s, so the rest shows
    // that it holds.
    for (int i = 0; i < 240; ++i) {
        s.update(1.0 / 120);
    }
    EXPECT_NEAR(s.velocity.x, 570, 1e-9);
    EXPECT_NEAR(s.velocity.y, 760, 1e-9);
    EXPECT_NEAR(std::hypot(s.velocity.x, s.velocity.y), 950, 1e-9);
}

} // namespace
