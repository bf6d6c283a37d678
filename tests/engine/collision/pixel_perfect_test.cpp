/*
 * Checks that two sprites touch only where opaque pixels of both overlap as drawn, with scale,
 * angle, flips, offset, alpha and camera scroll taken into account, but not the hitbox or
 * visibility. The helpers paint small images pixel by pixel and load them into sprites at known
 * positions, so that the expected overlaps can be worked out by hand. The cases then move, turn or
 * fade one sprite and ask again.
 */
#include "engine/gfx/image.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/collision.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::collision::pixelPerfectCheck;
using zestrel::test::HeadlessGame;

// A w × h image, transparent but for the opaque pixels that `opaque` picks.
std::shared_ptr<engine::Sprite> shape(double x, double y, int w, int h,
                                      const std::function<bool(int, int)>& opaque,
                                      uint32_t argb = 0xFFFFFFFF) {
    engine::Image image(w, h, 0);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if (opaque(px, py)) {
                image.setPixel32(px, py, argb);
            }
        }
    }
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->loadGraphic(image, false, 0, 0, true);
    return sprite;
}

std::shared_ptr<engine::Sprite> solid(double x, double y, int w, int h,
                                      uint32_t argb = 0xFFFFFFFF) {
    return shape(
        x, y, w, h, [](int, int) { return true; }, argb);
}

// A 20 × 20 frame with a 2-pixel opaque border and a hollow middle.
std::shared_ptr<engine::Sprite> frame(double x, double y) {
    // Columns and rows 0, 1, 18 and 19 are opaque, which leaves a 16 × 16 hollow from 2 to 17.
    return shape(x, y, 20, 20,
                 [](int px, int py) { return px < 2 || py < 2 || px >= 18 || py >= 18; });
}

class PixelPerfect : public ::testing::Test {
protected:
    PixelPerfect() : game([] { return std::make_shared<engine::State>(); }) {}
    HeadlessGame game;
};

TEST_F(PixelPerfect, OnlyOpaquePixelsTouch) {
    auto box = frame(100, 100);
    struct Case {
        const char* what;
        double x, y;
        bool hits;
    };
    // A 4 × 4 block inside the hollow middle, against the inner wall, and across it.
    const std::vector<Case> cases{
        {"inside the hollow", 106, 106, false},
        {"touching the inner wall from inside", 102, 106, false},
        {"one pixel into the left wall", 101, 106, true},
        {"over the centre of a wall pixel", 101.4, 106, true},
        {"over a wall pixel but short of its centre", 101.6, 106, false},
        {"over a hollow pixel's centre only", 102.4, 106, false},
        {"outside, edge to edge", 96, 106, false},
        {"outside, one pixel over", 97, 106, true},
        {"far away", 400, 400, false},
    };
    // The left wall's pixel centres lie at x 100.5 and 101.5. A block starting at 101.4 covers the
    // second and hits; one starting at 101.6 has passed it and misses, though it still overlaps
    // that pixel by 0.4.
    for (const Case& c : cases) {
        auto block = solid(c.x, c.y, 4, 4);
        EXPECT_EQ(pixelPerfectCheck(*box, *block), c.hits) << c.what;
        // The answer must not depend on which sprite comes first.
        EXPECT_EQ(pixelPerfectCheck(*block, *box), c.hits) << c.what << " (swapped)";
    }
}

TEST_F(PixelPerfect, AlphaToleranceIsInclusive) {
    auto half = solid(0, 0, 4, 4, 0x80FFFFFF); // alpha 128
    auto opaque = solid(2, 2, 4, 4);
    EXPECT_TRUE(pixelPerfectCheck(*half, *opaque));
    EXPECT_TRUE(pixelPerfectCheck(*half, *opaque, 128));
    // The overlap has alpha 128 on one side, which passes a tolerance of 128 but not 129; both
    // sprites have to reach it.
    EXPECT_FALSE(pixelPerfectCheck(*half, *opaque, 129));
    EXPECT_FALSE(pixelPerfectCheck(*half, *opaque, 255));
    EXPECT_TRUE(pixelPerfectCheck(*opaque, *solid(3, 3, 2, 2), 255));
}

TEST_F(PixelPerfect, SpriteAlphaCountsAndVisibilityDoesNot) {
    auto a = solid(0, 0, 4, 4);
    auto b = solid(2, 2, 4, 4);
    b->visible = false;
    EXPECT_TRUE(pixelPerfectCheck(*a, *b, 255));
    // Sprite alpha scales pixel alpha: 255 * 0.5 is about 127.5, enough for 127 but not for 255.
    b->setAlpha(0.5);
    EXPECT_TRUE(pixelPerfectCheck(*a, *b, 127));
    EXPECT_FALSE(pixelPerfectCheck(*a, *b, 255));
    b->setAlpha(0);
    // A fully faded sprite touches nothing even at tolerance 0, where a plain inclusive comparison
    // would let alpha 0 through.
    EXPECT_FALSE(pixelPerfectCheck(*a, *b, 0));
}

TEST_F(PixelPerfect, ScaledAndRotatedFramesAsDrawn) {
    // A 4 × 4 block scaled 3× about its centre covers 96..108: it reaches a block at 106.
    auto scaled = solid(100, 100, 4, 4);
    // Covers x 107..108, beyond the unscaled block's edge at 104 but inside the scaled one's at
    // 108.
    auto probe = solid(107, 101, 1, 1);
    EXPECT_FALSE(pixelPerfectCheck(*scaled, *probe));
    scaled->scale = {3, 3};
    EXPECT_TRUE(pixelPerfectCheck(*scaled, *probe));
    // The hitbox is not what is tested: widening it changes nothing.
    scaled->scale = {1, 1};
    scaled->width = 40;
    EXPECT_FALSE(pixelPerfectCheck(*scaled, *probe));

    // A 20 × 2 bar at (100, 109) turned 90° about its centre stands from y 100 to 120 at
    // x 109..111.
    auto bar = solid(100, 109, 20, 2);
    auto above = solid(109, 101, 2, 2);
    EXPECT_FALSE(pixelPerfectCheck(*bar, *above));
    bar->angle = 90;
    EXPECT_TRUE(pixelPerfectCheck(*bar, *above));
    // Lies within the bar's unturned area, x 100..120 and y 109..111, so a hit here would mean
    // that the angle was ignored.
    auto aside = solid(101, 109, 2, 2);
    EXPECT_FALSE(pixelPerfectCheck(*bar, *aside));
}

TEST_F(PixelPerfect, FlipsAndOffsetsMoveTheOpaquePixels) {
    // Only the left column is opaque.
    auto left = shape(0, 0, 4, 4, [](int px, int) { return px == 0; });
    // Sits on column 3 alone, where the opaque column 0 lands once it is mirrored or shifted.
    auto probe = solid(3, 0, 1, 4);
    EXPECT_FALSE(pixelPerfectCheck(*left, *probe));
    left->flipX = true;
    EXPECT_TRUE(pixelPerfectCheck(*left, *probe));
    left->flipX = false;
    left->offset = {-3, 0}; // drawn 3 px to the right
    EXPECT_TRUE(pixelPerfectCheck(*left, *probe));
}

TEST_F(PixelPerfect, PositionsAreTakenOnTheCamera) {
    auto a = solid(0, 0, 4, 4);
    auto b = solid(10, 0, 4, 4);
    engine::Camera scrolled;
    scrolled.scroll = {10, 0};
    // Scrolling moves both sprites by the same 10 pixels, so the gap between them stays.
    EXPECT_FALSE(pixelPerfectCheck(*a, *b, 1, &scrolled));
    // A sprite fixed to the screen stays put while the other scrolls onto it.
    b->scrollFactor = {0, 0};
    b->x = 0;
    // On the scrolled camera this sprite is drawn at 10 - 10 = 0, right on the fixed one; without
    // that camera they stay 10 apart.
    a->x = 10;
    EXPECT_TRUE(pixelPerfectCheck(*a, *b, 1, &scrolled));
    EXPECT_FALSE(pixelPerfectCheck(*a, *b));
}

TEST_F(PixelPerfect, SpritesWithoutPixelsNeverTouch) {
    auto empty = std::make_shared<engine::Sprite>(0, 0);
    auto block = solid(0, 0, 4, 4);
    EXPECT_FALSE(pixelPerfectCheck(*empty, *block));
    auto flat = solid(0, 0, 4, 4);
    // Zero width leaves no area to sample, and a scale of zero cannot be inverted to find the
    // image pixel under a point.
    flat->scale = {0, 1};
    EXPECT_FALSE(pixelPerfectCheck(*flat, *block));
    block->destroy();
    EXPECT_FALSE(pixelPerfectCheck(*solid(0, 0, 4, 4), *block));
}

} // namespace

TEST_F(PixelPerfect, SpriteParkedFarOffScreenTouchesNothingAndAnswersAtOnce) {
    // These coordinates are beyond the range of a 32-bit integer, so pixel bounds must not be
    // narrowed to one before the overlap is known to exist.
    auto parked = solid(10000000000.0, 10000000000.0, 16, 16);
    auto box = solid(0, 0, 64, 64);
    EXPECT_FALSE(pixelPerfectCheck(*parked, *box));
    EXPECT_FALSE(pixelPerfectCheck(*box, *parked));
    auto wide = solid(-10000000000.0, 0, 64, 64);
    // Stretched to 6.4e10 about its centre, it spans the parked sprite's x but stays at y 0..64,
    // so the two still do not meet.
    wide->scale = {1e9, 1};
    EXPECT_FALSE(pixelPerfectCheck(*parked, *wide));
}
