// Text borders drawn by the real GL renderer on SDL's offscreen driver.
#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "text_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::BorderStyle;
using engine::Color;
using text_sprite_test::kRetro;
using zestrel::test::Box;

constexpr int kWidth = 200;
constexpr int kHeight = 180;

// Bounding box of the pixels close to one colour.
Box boxOf(const engine::Image& image, uint32_t argb, int tolerance = 40) {
    Box box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (zestrel::test::pixelNear(image, x, y, argb, tolerance)) {
                box.x0 = box.x0 < 0 ? x : std::min(box.x0, x);
                box.y0 = box.y0 < 0 ? y : std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
    }
    return box;
}

// The part of an image in one band of rows.
engine::Image band(const engine::Image& image, int top, int height) {
    engine::Image out(image.width(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.setPixel32(x, y, image.getPixel32(x, top + y));
        }
    }
    return out;
}

class BorderRender : public text_sprite_test::TextSpriteTest {
protected:
    void SetUp() override {
        TextSpriteTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        game.reset();
        gl = std::make_unique<zestrel::test::OffscreenGL>(kWidth, kHeight);
        ZESTREL_REQUIRE_GL(*gl);
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, kWidth, kHeight);
        game->game().setRenderer(&gl->renderer());
    }
    void TearDown() override {
        game.reset();
        gl.reset();
        TextSpriteTest::TearDown();
    }
    std::unique_ptr<zestrel::test::OffscreenGL> gl;
};

TEST_F(BorderRender, EachBorderStyleShowsWhereItShould) {
    const BorderStyle styles[] = {BorderStyle::None, BorderStyle::Shadow, BorderStyle::Outline,
                                  BorderStyle::OutlineFast};
    std::vector<std::shared_ptr<engine::Text>> texts;
    for (int i = 0; i < 4; ++i) {
        auto t = add(10, 10 + 42 * i, 0, "Sick!!", 24);
        t->setFormat(kRetro, 24, Color::WHITE, "left", styles[i], Color::RED);
        t->setBorderSize(3);
        t->setGlyphAntialiasing(false); // hard edges keep the colours exact
        texts.push_back(t);
    }
    game->step();
    auto image = gl->renderer().readPixels(&engine::G::camera()->finalImage());
    ASSERT_TRUE(image);
    ZESTREL_SAVE_OUTPUT(*image, "text_border_styles.png");

    Box glyphs[4], border[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Image row = band(*image, 10 + 42 * i, 40);
        glyphs[i] = boxOf(row, 0xFFFFFFFF);
        border[i] = boxOf(row, 0xFFFF0000);
        ASSERT_GE(glyphs[i].x0, 0) << "no glyphs in row " << i;
    }
    EXPECT_LT(border[0].x0, 0) << "no border, no red";

    // A shadow is one copy down and to the right.
    EXPECT_EQ(border[1].x1 - glyphs[1].x1, 3);
    EXPECT_EQ(border[1].y1 - glyphs[1].y1, 3);
    EXPECT_GE(border[1].x0, glyphs[1].x0);
    EXPECT_GE(border[1].y0, glyphs[1].y0);

    // Outlines surround the glyphs by the border size on every side; the frame grew by it, so
    // the glyphs moved in by it too.
    for (int i : {2, 3}) {
        EXPECT_EQ(glyphs[i].x0 - border[i].x0, 3) << i;
        EXPECT_EQ(border[i].x1 - glyphs[i].x1, 3) << i;
        EXPECT_EQ(glyphs[i].y0 - border[i].y0, 3) << i;
        EXPECT_EQ(border[i].y1 - glyphs[i].y1, 3) << i;
        EXPECT_EQ(glyphs[i].x0, glyphs[0].x0 + 3) << i;
    }
    EXPECT_EQ(texts[2]->width, texts[0]->width + 6);
    EXPECT_EQ(texts[1]->width, texts[0]->width + 3);
}

} // namespace
