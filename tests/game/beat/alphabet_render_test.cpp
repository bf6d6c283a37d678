// Letter-sprite text drawn by the real GL renderer on the offscreen driver from the generated
// letter atlas, compared with the same glyphs composed on the CPU from the atlas image.
#include "beat_fixture.hpp"

#include "engine/assets/assets.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "game/shell/Alphabet.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <cmath>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 240;
constexpr uint32_t kBackground = 0xFF305890;

// `over` drawn on `under` with its alpha.
uint32_t blend(uint32_t over, uint32_t under) {
    double a = double(over >> 24) / 255;
    auto channel = [&](int shift) {
        double o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        return uint32_t(std::lround(o * a + u * (1 - a))) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Every glyph's current frame copied from the atlas to the glyph's (whole-pixel) position.
void composeGlyphs(engine::Image& out, const engine::Image& atlas, const Alphabet& text) {
    for (const auto& glyph : text.listOAlphabets) {
        const engine::Frame* frame = glyph->frame();
        ASSERT_TRUE(frame);
        ASSERT_FALSE(frame->rotated);
        int gx = int(std::lround(glyph->x + frame->offset.x));
        int gy = int(std::lround(glyph->y + frame->offset.y));
        for (int y = 0; y < int(frame->region.height); ++y) {
            for (int x = 0; x < int(frame->region.width); ++x) {
                int ox = gx + x, oy = gy + y;
                if (ox < 0 || oy < 0 || ox >= out.width() || oy >= out.height()) {
                    continue;
                }
                uint32_t texel =
                    atlas.getPixel32(int(frame->region.x) + x, int(frame->region.y) + y);
                out.setPixel32(ox, oy, blend(texel, out.getPixel32(ox, oy)));
            }
        }
    }
}

class AlphabetRender : public beat_test::ContentTest {
protected:
    AlphabetRender() : gl(kWidth, kHeight) {}

    void SetUp() override {
        ContentTest::SetUp();
        ZESTREL_REQUIRE_GL(gl);
        start<engine::State>(kWidth, kHeight);
        game->game().setRenderer(&gl.renderer());
        game->game().state()->setBgColor(kBackground);
    }

    zestrel::test::OffscreenGL gl;
};

TEST_F(AlphabetRender, ALineOfBoldAndPlainTextMatchesTheAtlas) {
    auto title = std::make_shared<Alphabet>(20, 20, "zestrel vs quorvane", true);
    auto line = std::make_shared<Alphabet>(20, 110, "Press Enter; go-go", false);
    game->game().state()->add(title);
    game->game().state()->add(line);
    game->step();
    auto image = gl.renderer().readPixels(&engine::G::camera()->finalImage());
    ASSERT_TRUE(image);
    ZESTREL_SAVE_OUTPUT(*image, "alphabet_line.png");

    auto atlas = engine::Assets::getImage("assets/images/alphabet.png");
    ASSERT_TRUE(atlas);
    engine::Image expected(kWidth, kHeight, kBackground);
    composeGlyphs(expected, *atlas, *title);
    composeGlyphs(expected, *atlas, *line);
    ZESTREL_SAVE_OUTPUT(expected, "alphabet_line_expected.png");

    ASSERT_EQ(image->width(), kWidth);
    ASSERT_EQ(image->height(), kHeight);
    int different = zestrel::test::countDifferentPixels(*image, expected, 8);
    EXPECT_GE(different, 0);
    EXPECT_LT(different, kWidth * kHeight / 1000);
    // The text covers what its glyphs' boxes say and no more (the atlas frames keep a
    // few transparent pixels at their edges).
    auto drawn = zestrel::test::boundsOfNot(*image, kBackground);
    const auto& last = line->listOAlphabets.back();
    const double right = std::max(title->x + title->width(), last->x + last->width);
    EXPECT_NEAR(drawn.x0, 20, 2);
    EXPECT_NEAR(drawn.y0, 20, 2);
    EXPECT_NEAR(drawn.x1, right, 4);
    EXPECT_NEAR(drawn.y1, 110 + 110, 2);
    EXPECT_GE(drawn.x0, 20);
    EXPECT_LE(drawn.x1, right);
    // The gap after "zestrel" shows the background.
    const auto& l = title->listOAlphabets[6];
    EXPECT_TRUE(zestrel::test::pixelNear(*image, int(l->x + l->width + 20), 40, kBackground));
}

} // namespace
