// Atlas frames, trims, rotation, clips and a bar through the real GL renderer.
#include "engine/anim/atlas_frames.hpp"
#include "engine/fx/bar.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

namespace {

using zestrel::test::boundsOfNot;
using zestrel::test::HeadlessGame;
using zestrel::test::OffscreenGL;
using zestrel::test::pixelNear;

constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                   kYellow = 0xFFFFFF00, kMagenta = 0xFFFF00FF;

// A 64 × 32 sheet: a red 16 × 16 frame with a green corner; a blue 8 × 8 frame trimmed from
// 16 × 16; and a yellow 16 × 8 image with a magenta corner, stored turned clockwise as 8 × 16.
std::shared_ptr<engine::BitmapData> sheet() {
    auto b = std::make_shared<engine::BitmapData>(64, 32, true, 0);
    b->fillRect({0, 0, 16, 16}, kRed);
    b->fillRect({0, 0, 3, 3}, kGreen);
    b->fillRect({16, 0, 8, 8}, kBlue);
    b->fillRect({32, 0, 8, 16}, kYellow);
    // Image pixel (u, v) lies at sheet (32 + 7 − v, u): the image's top-left corner is the
    // region's top-right.
    b->fillRect({37, 0, 3, 3}, kMagenta);
    b->setKey("render-sheet");
    return b;
}

const char* kXml = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="plain0000" x="0" y="0" width="16" height="16"/>
  <SubTexture name="trim0000" x="16" y="0" width="8" height="8" frameX="-4" frameY="-5" frameWidth="16" frameHeight="16"/>
  <SubTexture name="turned0000" x="32" y="0" width="8" height="16" rotated="true"/>
</TextureAtlas>)";

class AtlasRender : public ::testing::Test {
protected:
    void SetUp() override {
        ZESTREL_REQUIRE_GL(gl);
        h = std::make_unique<HeadlessGame>([] { return std::make_shared<engine::State>(); }, 96,
                                           64);
        h->game().setRenderer(&gl.renderer());
        frames = engine::AtlasFrames::fromSparrow(sheet(), kXml);
        ASSERT_TRUE(frames);
    }
    std::shared_ptr<engine::Sprite> framed(double x, double y, const std::string& prefix) {
        auto s = std::make_shared<engine::Sprite>(x, y);
        s->setFrames(frames);
        s->animation().addByPrefix(prefix, prefix);
        s->animation().play(prefix);
        h->game().state()->add(s);
        return s;
    }
    std::shared_ptr<engine::Image> frame() {
        h->step();
        return gl.renderer().readPixels(&engine::G::camera()->finalImage());
    }

    OffscreenGL gl{96, 64};
    std::unique_ptr<HeadlessGame> h;
    std::shared_ptr<engine::FrameCollection> frames;
};

TEST_F(AtlasRender, FramesTrimsRotationClipAndBar) {
    framed(2, 2, "plain");
    framed(22, 2, "trim");
    framed(42, 2, "turned");
    auto clipped = framed(2, 30, "plain");
    clipped->clipRect = engine::Rect{0, 0, 8, 16};
    double level = 50;
    auto bar = std::make_shared<engine::Bar>(40, 40, engine::BarFillDirection::LEFT_TO_RIGHT, 40, 6,
                                             [&] { return level; });
    bar->createFilledBar(0xFF800000, kGreen);
    h->game().state()->add(bar);

    auto img = frame();
    ASSERT_TRUE(img);
    ZESTREL_SAVE_OUTPUT(*img, "atlas_frames.png");

    // The plain frame, its green corner top left.
    EXPECT_TRUE(pixelNear(*img, 3, 3, kGreen));
    EXPECT_TRUE(pixelNear(*img, 12, 12, kRed));
    auto box = boundsOfNot(*img, kBlack);
    EXPECT_EQ(box.x0, 2);
    EXPECT_EQ(box.y0, 2);

    // The trimmed frame sits 4 right and 5 down inside its 16 × 16 source size.
    EXPECT_TRUE(pixelNear(*img, 22 + 4, 2 + 5, kBlue));
    EXPECT_TRUE(pixelNear(*img, 22 + 11, 2 + 12, kBlue));
    EXPECT_TRUE(pixelNear(*img, 22 + 3, 2 + 5, kBlack));
    EXPECT_TRUE(pixelNear(*img, 22 + 12, 2 + 12, kBlack));
    EXPECT_TRUE(pixelNear(*img, 22 + 4, 2 + 4, kBlack));

    // The rotated frame is turned back: 16 wide, 8 high, magenta corner top left.
    EXPECT_TRUE(pixelNear(*img, 43, 3, kMagenta));
    EXPECT_TRUE(pixelNear(*img, 57, 9, kYellow));
    EXPECT_TRUE(pixelNear(*img, 57, 3, kYellow));
    EXPECT_TRUE(pixelNear(*img, 43, 11, kBlack));
    EXPECT_TRUE(pixelNear(*img, 59, 5, kBlack));

    // Only the left half of the clipped sprite shows.
    EXPECT_TRUE(pixelNear(*img, 3, 31, kGreen));
    EXPECT_TRUE(pixelNear(*img, 9, 40, kRed));
    EXPECT_TRUE(pixelNear(*img, 10, 40, kBlack));

    // The bar: half filled from the left.
    EXPECT_TRUE(pixelNear(*img, 41, 42, kGreen));
    EXPECT_TRUE(pixelNear(*img, 59, 42, kGreen));
    EXPECT_TRUE(pixelNear(*img, 60, 42, 0xFF800000));
    EXPECT_TRUE(pixelNear(*img, 79, 45, 0xFF800000));
    EXPECT_TRUE(pixelNear(*img, 80, 45, kBlack));

    // Mirrored and at a quarter, the fill grows from the right; the clip follows new frames.
    level = 25;
    bar->flipX = true;
    clipped->animation().addByPrefix("trim", "trim");
    clipped->animation().play("trim");
    img = frame();
    ZESTREL_SAVE_OUTPUT(*img, "atlas_frames_changed.png");
    EXPECT_TRUE(pixelNear(*img, 79, 42, kGreen));
    EXPECT_TRUE(pixelNear(*img, 70, 42, kGreen));
    EXPECT_TRUE(pixelNear(*img, 69, 42, 0xFF800000));
    EXPECT_TRUE(pixelNear(*img, 2 + 7, 30 + 6, kBlue));
    EXPECT_TRUE(pixelNear(*img, 2 + 8, 30 + 6, kBlack));
}

} // namespace
