/*
 * Checks the defaults of a character's stage placement, and that mirroring is decided by comparing
 * its flipped flag with the way the sprite faces.
 */
#include "game/actors/CharacterSetting.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CharacterSetting, MissingArgumentsTakeTheDefaults) {
    CharacterSetting none;
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_DOUBLE_EQ(none.scale, 1.0);
    EXPECT_FALSE(none.flipped);

    CharacterSetting placed(-20, 35);
    EXPECT_EQ(placed.x, -20);
    EXPECT_EQ(placed.y, 35);
    EXPECT_DOUBLE_EQ(placed.scale, 1.0);
    EXPECT_FALSE(placed.flipped);

    CharacterSetting full(1, 2, 0.5, true);
    EXPECT_DOUBLE_EQ(full.scale, 0.5);
    EXPECT_TRUE(full.flipped);
}

// mirrors() behaves as an exclusive or: equal flags give false and different flags give true, so
// the four checks cover the whole truth table.
TEST(CharacterSetting, MirrorsWhenItsFacingDiffersFromTheSprite) {
    CharacterSetting flipped(0, 0, 1, true);
    EXPECT_TRUE(flipped.mirrors(false));
    EXPECT_FALSE(flipped.mirrors(true));
    CharacterSetting plain;
    EXPECT_FALSE(plain.mirrors(false));
    EXPECT_TRUE(plain.mirrors(true));
}

} // namespace
