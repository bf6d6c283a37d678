/*
 * Checks that atlas frames, trim margins, flips, clipping and drawing settings end up correctly in
 * the draw record the renderer receives. The fixture puts one sprite into a headless 200×200 game,
 * and drawn() steps that game once and returns the sprite's single record. Settings have to be
 * made before drawn(), because the record shows them as they stood at that step.
 */
#include "atlas_fixture.hpp"

#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Point;
using engine::Rect;
using zestrel::test::HeadlessGame;

const char* kXml = R"(<TextureAtlas>
  <SubTexture name="full0" x="0" y="0" width="20" height="30"/>
  <SubTexture name="trim0" x="20" y="0" width="16" height="28" frameX="-2" frameY="-1" frameWidth="20" frameHeight="30"/>
</TextureAtlas>)";

class SpriteFrames : public ::testing::Test {
protected:
    SpriteFrames() : h([] { return std::make_shared<engine::State>(); }, 200, 200) {
        sprite = std::make_shared<engine::Sprite>();
        sprite->setFrames(engine::AtlasFrames::fromSparrow(anim_test::sheet(), kXml));
        sprite->animation().addByPrefix("full", "full");
        sprite->animation().addByPrefix("trim", "trim", 30, true, true);
        h.game().state()->add(sprite);
    }
    // With nothing drawn, the size check fails and a blank record comes back, so the caller never
    // indexes an empty list.
    engine::DrawRecord drawn() {
        h.step();
        auto d = h.cameraDraws();
        EXPECT_EQ(d.size(), 1u);
        return d.empty() ? engine::DrawRecord{} : d[0];
    }
    // Corners run top left, top right, bottom right, bottom left in the texture's own order, so x0
    // greater than x1 describes a mirrored quad.
    static std::array<Point, 4> box(double x0, double y0, double x1, double y1) {
        return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    }
    HeadlessGame h;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(SpriteFrames, TrimmedFramesSitInsideTheirSourceSizeAndFlipsCombine) {
    sprite->animation().play("trim");
    auto d = drawn();
    EXPECT_EQ(d.frameName, "trim0");
    EXPECT_EQ(d.source, (Rect{20, 0, 16, 28}));
    // The animation is flipped: mirrored about the 20-wide source size.
    auto expected = box(18, 1, 2, 29);
    EXPECT_EQ(d.corners, expected);
    // The sprite's own flip cancels the animation's.
    sprite->flipX = true;
    EXPECT_EQ(drawn().corners, box(2, 1, 18, 29));
    sprite->animation().play("full");
    EXPECT_EQ(drawn().corners, box(20, 0, 0, 30));
}

TEST_F(SpriteFrames, ClipFollowsTheShownFrame) {
    sprite->clipRect = Rect{0, 0, 10, 10};
    sprite->animation().play("full");
    EXPECT_EQ(drawn().source, (Rect{0, 0, 10, 10}));
    // The clip is in source-size pixels, so the trimmed frame loses its 2 × 1 margin.
    sprite->animation().play("trim");
    sprite->flipX = true;
    auto d = drawn();
    // The clip ends at (10, 10) and the trimmed pixels begin at (2, 1), which leaves 8 × 9 of
    // them.
    EXPECT_EQ(d.source, (Rect{20, 0, 8, 9}));
    EXPECT_EQ(d.corners, box(2, 1, 10, 10));
}

TEST_F(SpriteFrames, DrawingSettingsReachTheRenderer) {
    auto shader =
        std::make_shared<engine::GraphicsShader>("void main() { gl_FragColor = vec4(1.0); }");
    sprite->antialiasing = true;
    sprite->blend = engine::BlendMode::Add;
    sprite->shader = shader;
    sprite->setColor(0xFF8000);
    sprite->colorTransform.redMultiplier = 0.5;
    sprite->colorTransform.blueOffset = 40;
    sprite->setAlpha(0.25);
    auto d = drawn();
    EXPECT_TRUE(d.smoothing);
    EXPECT_EQ(d.blend, engine::BlendMode::Add);
    EXPECT_EQ(d.shader, shader.get());
    EXPECT_DOUBLE_EQ(d.color.redMultiplier, 0.5);
    // Green 0x80 is 128 of 255; blue is multiplied by 0, yet its offset of 40 still gets through.
    EXPECT_NEAR(d.color.greenMultiplier, 128 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.color.blueMultiplier, 0);
    EXPECT_DOUBLE_EQ(d.color.blueOffset, 40);
    EXPECT_DOUBLE_EQ(d.alpha, 0.25);
}

TEST_F(SpriteFrames, SizingUsesTheCurrentFrame) {
    sprite->setFrames(engine::FrameCollection::grid(anim_test::sheet(64, 32), 16, 32));
    EXPECT_EQ(sprite->numFrames(), 4);
    // One width scales both axes: 48 / 16 = 3.
    sprite->setGraphicSize(48);
    EXPECT_EQ(sprite->scale, (Point{3, 3}));
    sprite->updateHitbox();
    EXPECT_EQ(sprite->width, 48);
    EXPECT_EQ(sprite->height, 96);
    // Half the growth, negated: (16 - 48) / 2 = -16 and (32 - 96) / 2 = -32.
    EXPECT_EQ(sprite->offset, (Point{-16, -32}));
    // Centring uses the hitbox just updated: (200 - 48) / 2 = 76 and (200 - 96) / 2 = 52.
    sprite->screenCenter();
    EXPECT_EQ(sprite->getPosition(), (Point{76, 52}));
}

} // namespace
