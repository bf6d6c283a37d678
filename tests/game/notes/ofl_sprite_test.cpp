// The display-list bridge: three composited copies, then frozen.
#include "engine/fx/vector_graphics.hpp"
#include "engine/scene/g.hpp"
#include "game/actors/OFLSprite.hpp"

#include <gtest/gtest.h>

namespace {

// Paints one rectangle into a display sprite, which a test hands to a bridge before reading the
// bridge's bitmap back pixel by pixel. The bridge draws the sprite once when constructed and again
// in each of its first two updates, on top of what is already there. After that the bitmap no
// longer changes, so a test must alter the drawing before the second update for it to show.
std::shared_ptr<engine::DisplaySprite> drawing(double x, double y, double w, double h, uint32_t rgb,
                                               double alpha) {
    auto sprite = std::make_shared<engine::DisplaySprite>();
    sprite->graphics().beginFill(rgb, alpha);
    sprite->graphics().drawRect(x, y, w, h);
    sprite->graphics().endFill();
    return sprite;
}

uint32_t alphaAt(const OFLSprite& bridge, int x, int y) {
    return bridge.pixels()->getPixel32(x, y) >> 24;
}

class OFLSpriteTest : public ::testing::Test {
protected:
    // The bitmap cache is global, so it is emptied before and after each test to keep bitmaps from
    // passing between them.
    void SetUp() override { engine::G::bitmap().clear(); }
    void TearDown() override { engine::G::bitmap().clear(); }
};

TEST_F(OFLSpriteTest, SemiTransparentDrawingGrowsOpaqueOverThreeCopiesThenFreezes) {
    auto graph = drawing(2, 2, 6, 6, 0xFF0000, 0.5);
    OFLSprite bridge(10, 20, 16, 12, graph);
    ASSERT_NE(bridge.pixels(), nullptr);
    EXPECT_EQ(bridge.pixels()->width(), 16);
    EXPECT_EQ(bridge.pixels()->height(), 12);
    EXPECT_EQ(bridge.pixels()->getPixel32(0, 0), 0u); // transparent black around it
    // Each copy covers half of what is still transparent: 0.5, then 0.75, then 0.875 of 255, or
    // about 128, 192 and 224. The last two entries show that later updates add nothing.
    const std::vector<uint32_t> alphas = {128, 192, 224, 224, 224};
    for (size_t i = 0; i < alphas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(double(alphaAt(bridge, 4, 4)), double(alphas[i]), 1.0);
        // The colour is read back at full strength, since only the alpha tells how often the
        // drawing was copied.
        EXPECT_EQ((bridge.pixels()->getPixel32(4, 4) >> 16) & 0xFF, 255u);
        EXPECT_EQ(bridge.frameCount(), std::min<int>(int(i), 2));
        bridge.update(1.0 / 60);
    }
}

TEST_F(OFLSpriteTest, ChangesShowOnlyUntilTheSecondUpdate) {
    auto graph = drawing(0, 0, 2, 2, 0x00FF00, 1);
    OFLSprite bridge(0, 0, 8, 8, graph);
    graph->graphics().beginFill(0x0000FF, 1);
    graph->graphics().drawRect(4, 0, 2, 2);
    bridge.update(0);
    EXPECT_EQ(bridge.pixels()->getPixel32(4, 0), 0xFF0000FFu);
    bridge.update(0);
    // The blue fill was never ended, so this rectangle would be blue if it were copied. Both
    // copies are used up, and the pixel stays transparent.
    graph->graphics().drawRect(0, 4, 2, 2);
    bridge.update(0);
    bridge.update(0);
    EXPECT_EQ(bridge.pixels()->getPixel32(0, 4), 0u);
    EXPECT_EQ(bridge.pixels()->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(OFLSpriteTest, PartsOutsideTheBitmapAreCutOffAndItsOwnPositionIgnored) {
    // The rectangle runs from -4 to 4, so only pixels 0 to 3 fall inside the bitmap. The second
    // one is cut at the right edge, where only columns 14 and 15 remain.
    auto graph = drawing(-4, -4, 8, 8, 0xFFFFFF, 1);
    graph->graphics().beginFill(0xFFFFFF, 1);
    graph->graphics().drawRect(14, 6, 10, 2);
    graph->x = 100; // the drawing's own coordinates map to bitmap pixels
    graph->y = 100;
    OFLSprite bridge(0, 0, 16, 8, graph);
    for (auto [x, y, lit] : std::vector<std::tuple<int, int, bool>>{
             {0, 0, true}, {3, 3, true}, {4, 4, false}, {14, 6, true}, {15, 7, true}}) {
        EXPECT_EQ(alphaAt(bridge, x, y) == 255, lit) << x << "," << y;
    }
}

TEST_F(OFLSpriteTest, NeitherMovesNorAnimatesByItself) {
    OFLSprite bridge(30, 40, 4, 4, drawing(0, 0, 4, 4, 0xFFFFFF, 1));
    // One second of updates at this speed would move an ordinary sprite visibly, so an unchanged
    // position shows that the bridge applies no motion.
    bridge.velocity = {500, 500};
    bridge.acceleration = {100, 100};
    for (int i = 0; i < 10; ++i) {
        bridge.update(0.1);
    }
    EXPECT_EQ(bridge.x, 30);
    EXPECT_EQ(bridge.y, 40);
}

TEST_F(OFLSpriteTest, EachBridgeHasABitmapOfItsOwn) {
    OFLSprite first(0, 0, 8, 8, drawing(0, 0, 4, 4, 0xFF0000, 1));
    OFLSprite second(0, 0, 8, 8, drawing(4, 4, 4, 4, 0x0000FF, 1));
    // A plain transparent graphic of that size is not the bridge's.
    engine::Sprite plain;
    // Its size and colour equal those of an empty bridge bitmap. If the cache handed out the same
    // one, the third bridge would paint this sprite green.
    plain.makeGraphic(8, 8, 0x00000000);
    OFLSprite third(0, 0, 8, 8, drawing(0, 0, 8, 8, 0x00FF00, 1));
    EXPECT_NE(first.pixels(), second.pixels());
    EXPECT_EQ(first.pixels()->getPixel32(6, 6), 0u);
    EXPECT_EQ(second.pixels()->getPixel32(1, 1), 0u);
    EXPECT_EQ(plain.pixels()->getPixel32(1, 1), 0u);
    EXPECT_EQ(plain.pixels()->getPixel32(6, 6), 0u);
}

TEST_F(OFLSpriteTest, NoDrawingGivesAnEmptyBitmap) {
    OFLSprite bridge(0, 0, 4, 4, nullptr);
    // A missing drawing must be tolerated by the constructor and by update, leaving the bitmap
    // transparent.
    bridge.update(0);
    ASSERT_NE(bridge.pixels(), nullptr);
    EXPECT_EQ(bridge.pixels()->getPixel32(1, 1), 0u);
}

} // namespace
