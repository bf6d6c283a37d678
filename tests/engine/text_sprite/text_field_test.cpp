/*
 * Checks TextField as a label that sizes itself, as a fixed box, as a source for BitmapData::draw
 * and as a child in a display tree. Expected sizes come from measure with a style built by
 * styleOf, so field and layout have to agree. Pixel tests draw the field onto a canvas and compare
 * it with the field's own image, shifted by the drawing offset; the display test reads the draws
 * recorded by a NullRenderer instead.
 */
#include "engine/app/display_sprite.hpp"
#include "engine/fx/vector_graphics.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/text/text_field.hpp"
#include "tests/support/image_compare.hpp"
#include "text_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::TextField;
using engine::TextFieldAutoSize;
using engine::TextFormat;
using text_sprite_test::kRetro;

// A label as the hit graph makes them: single line, no wrap, growing rightwards.
std::shared_ptr<TextField> label(const std::string& text, uint32_t rgb = 0xFFFFFF, int size = 12) {
    auto field = std::make_shared<TextField>();
    field->multiline = false;
    field->wordWrap = false;
    field->embedFonts = true;
    field->selectable = false;
    field->defaultTextFormat = TextFormat(kRetro, size, rgb);
    field->autoSize = TextFieldAutoSize::LEFT;
    // The text comes last because it takes the default format in force when it is set; a format
    // assigned afterwards would not reach it.
    field->setText(text);
    return field;
}

// Builds the layout style matching a field. The defaults, no wrap and width 0, fit what label
// makes; a wrapping field needs its own width passed in.
engine::TextStyle styleOf(int size, bool wrap = false, double width = 0) {
    engine::TextStyle s;
    s.font = kRetro;
    s.size = size;
    s.wordWrap = wrap;
    s.fieldWidth = width;
    return s;
}

class TextFieldTest : public text_sprite_test::TextSpriteTest {};

TEST_F(TextFieldTest, AutoSizeLeftFollowsTheTextAndAFixedBoxDoesNot) {
    auto early = label("Early (-166ms)");
    const engine::TextLayout expected = measure("Early (-166ms)", styleOf(12));
    EXPECT_EQ(early->width(), expected.frameWidth());
    EXPECT_EQ(early->height(), expected.frameHeight());
    EXPECT_EQ(early->numLines(), 1);

    const double before = early->width();
    early->setText("Early (-166.666ms)");
    EXPECT_GT(early->width(), before); // read straight after the change

    early->scaleX = 2;
    // The scale applies to the finished width, so the layout is still measured at scale 1 and then
    // doubled.
    EXPECT_EQ(early->width(), 2 * measure("Early (-166.666ms)", styleOf(12)).frameWidth());

    TextField box;
    box.defaultTextFormat = TextFormat(kRetro, 12);
    box.setText("a text far wider than the default box of the display list");
    // Without autoSize the box stays at 100 by 100 whatever the text, and only setWidth changes
    // it.
    EXPECT_EQ(box.width(), 100);
    EXPECT_EQ(box.height(), 100);
    box.setWidth(250);
    EXPECT_EQ(box.width(), 250);
}

TEST_F(TextFieldTest, WordWrapKeepsTheWidthAndGrowsDownwards) {
    TextField field;
    field.autoSize = TextFieldAutoSize::LEFT;
    field.wordWrap = true;
    field.multiline = true;
    field.setWidth(120);
    field.defaultTextFormat = TextFormat(kRetro, 16);
    const std::string text = "one two three four five six seven eight";
    field.setText(text);
    // Wrapped at the same 120 pixels as the field, so the number of lines and the height can be
    // compared exactly.
    const engine::TextLayout expected = measure(text, styleOf(16, true, 120));
    EXPECT_GE(expected.lines.size(), 3u);
    EXPECT_EQ(field.width(), 120);
    EXPECT_EQ(field.height(), expected.frameHeight());
    EXPECT_EQ(field.numLines(), int(expected.lines.size()));
}

TEST_F(TextFieldTest, TextTakesTheDefaultFormatSetBeforeIt) {
    TextField field;
    field.defaultTextFormat = TextFormat(kRetro, 12, 0xFF0000);
    field.setText("Late (166ms)");
    field.defaultTextFormat = TextFormat(kRetro, 30, 0x00FF00);
    EXPECT_EQ(field.textFormat(), TextFormat(kRetro, 12, 0xFF0000));
    // The string is the same as before, yet setting it must still pick up the new default format,
    // so setText cannot simply skip equal text.
    field.setText("Late (166ms)");
    EXPECT_EQ(field.textFormat().size, 30);
    // Unlike the default format, this one changes the text already set.
    field.setTextFormat(TextFormat(kRetro, 10, 0x0000FF));
    EXPECT_EQ(field.textFormat().color, 0x0000FFu);
}

TEST_F(TextFieldTest, RasterisesSourceOverInsideItsBoxOnly) {
    const uint32_t navy = 0xFF000080;
    auto field = label("Late (166ms)", 0xFF0000, 20);
    engine::BitmapData canvas(220, 50, true, navy);
    // The last two matrix values are the offset, so pixel (x, y) of the field lands on (x + 10, y
    // + 5).
    canvas.draw(*field, engine::Matrix{1, 0, 0, 1, 10, 5});
    ZESTREL_SAVE_OUTPUT(canvas.image(), "textfield_rasterised.png");

    const auto box = zestrel::test::boundsOfNot(canvas.image(), navy);
    // An x0 of -1 means that no pixel differs from the background.
    ASSERT_GE(box.x0, 0);
    EXPECT_GE(box.x0, 10);
    EXPECT_GE(box.y0, 5);
    EXPECT_LE(box.x1, 10 + field->width());
    EXPECT_LE(box.y1, 5 + field->height());
    EXPECT_GT(box.width(), field->width() / 2);

    // Where the glyphs are solid the canvas turns red; elsewhere it stays navy.
    const engine::Image& ink = *field->image();
    int solid = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            // Only full and zero alpha are compared. Smoothed edges in between are passed over, as
            // their blend is neither pure red nor pure navy.
            if ((ink.getPixel32(x, y) >> 24) == 0xFF) {
                ++solid;
                EXPECT_TRUE(zestrel::test::pixelNear(canvas.image(), x + 10, y + 5, 0xFFFF0000));
            } else if ((ink.getPixel32(x, y) >> 24) == 0) {
                EXPECT_TRUE(zestrel::test::pixelNear(canvas.image(), x + 10, y + 5, navy, 0));
            }
        }
    }
    // Without this, an image with no solid pixels would pass the loop unchecked.
    EXPECT_GT(solid, 20);

    // Half alpha mixes with what is there; drawing never clears.
    engine::BitmapData half(220, 50, true, navy);
    engine::ColorTransform halfAlpha;
    halfAlpha.alphaMultiplier = 0.5;
    half.draw(*field, engine::Matrix{1, 0, 0, 1, 10, 5}, halfAlpha);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if ((ink.getPixel32(x, y) >> 24) == 0xFF) {
                // Half of red 255 is about 128 (80 in hex), and half of the canvas blue 128 is 64
                // (40 in hex), which gives 800040.
                ASSERT_TRUE(zestrel::test::pixelNear(half.image(), x + 10, y + 5, 0xFF800040));
            }
        }
    }
}

TEST_F(TextFieldTest, RasterisingScalesAndCutsOff) {
    auto field = label("Early", 0xFFFFFF, 20);
    engine::BitmapData canvas(400, 100, true, 0);
    canvas.draw(*field, engine::Matrix{2, 0, 0, 2, 0, 0});
    const auto big = zestrel::test::boundsOfNot(canvas.image(), 0);
    engine::BitmapData small(400, 100, true, 0);
    small.draw(*field);
    const auto normal = zestrel::test::boundsOfNot(small.image(), 0);
    // Two pixels of slack, because scaling can soften or shift the outer edges of the glyphs.
    EXPECT_NEAR(big.width(), 2 * normal.width(), 2);
    EXPECT_NEAR(big.height(), 2 * normal.height(), 2);

    // A fixed box shows only its part of the text; off-canvas parts are dropped.
    TextField clipped;
    clipped.defaultTextFormat = TextFormat(kRetro, 20, 0xFFFFFF);
    clipped.setText("a text wider than its box");
    clipped.setWidth(40);
    clipped.setHeight(15);
    // The field's own image holds more than the box shows. That the glyphs reach below row 15 must
    // hold first, or the height check at the end would prove nothing.
    const auto whole = zestrel::test::boundsOfNot(*clipped.image(), 0);
    ASSERT_GT(whole.y1, 15); // the glyphs reach below the box
    engine::BitmapData target(400, 100, true, 0);
    // The box is 40 wide and starts at 370, so it would end at 410; the last 10 columns lie off
    // the 400 pixel canvas.
    target.draw(clipped, engine::Matrix{1, 0, 0, 1, 370, 0});
    const auto cut = zestrel::test::boundsOfNot(target.image(), 0);
    EXPECT_GE(cut.x0, 370);
    EXPECT_GT(cut.y1, 0);
    EXPECT_LE(cut.y1, 15);
}

TEST_F(TextFieldTest, DrawnAsADisplayChildInStagePixels) {
    auto graph = std::make_shared<engine::DisplaySprite>();
    graph->x = 700;
    auto field = label("Late (166ms)");
    field->x = 10;
    field->y = 220;
    field->alpha = 0.5;
    graph->addChild(field);
    // The child's offset of 10 does not count towards the width of its parent.
    EXPECT_EQ(graph->width(), field->width());

    engine::NullRenderer renderer;
    renderer.beginFrame(1280, 720);
    graph->render(renderer, engine::Matrix{}, 1);
    ASSERT_EQ(renderer.draws().size(), 1u);
    const engine::DrawRecord& d = renderer.draws()[0];
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the key open.
    EXPECT_EQ(d.textureKey.rfind("textfield#", 0), 0u);
    // Positions add up along the tree: 700 from the parent and 10 from the field.
    EXPECT_EQ(d.corners[0].x, 710);
    EXPECT_EQ(d.corners[0].y, 220);
    EXPECT_EQ(d.corners[1].x - d.corners[0].x, field->width());
    EXPECT_DOUBLE_EQ(d.alpha, 0.5);
    renderer.endFrame();

    // Unchanged text is not rendered again for the next frame.
    const uint64_t renders = field->renderCount();
    renderer.beginFrame(1280, 720);
    graph->render(renderer, engine::Matrix{}, 1);
    renderer.endFrame();
    EXPECT_EQ(field->renderCount(), renders);
}

TEST_F(TextFieldTest, ADrawnDisplayTreeShowsItsVectorsAndItsLabels) {
    constexpr uint32_t green = 0xFF00FF00;
    auto graph = std::make_shared<engine::DisplaySprite>();
    graph->x = 700; // the tree's own position is the caller's business
    graph->graphics().beginFill(0x00FF00);
    graph->graphics().drawRect(0, 0, 200, 100);
    graph->graphics().endFill();
    auto field = label("Late (166ms)", 0xFF0000, 20);
    field->x = 10;
    field->y = 40;
    field->alpha = 0.5;
    graph->addChild(field);
    auto hidden = label("hidden", 0x0000FF, 20);
    hidden->visible = false;
    graph->addChild(hidden);

    engine::BitmapData canvas(300, 150, true, 0);
    // The tree's own x of 700 is left out, otherwise all of it would fall off the 300 pixel
    // canvas.
    canvas.draw(*graph, engine::Matrix{1, 0, 0, 1, 20, 10});
    ZESTREL_SAVE_OUTPUT(canvas.image(), "textfield_in_drawn_tree.png");

    EXPECT_EQ(canvas.getPixel32(20, 10), green);
    // The 200 by 100 fill starts at (20, 10), so its last pixel is (219, 109) and (220, 110) is
    // the first one past the corner.
    EXPECT_EQ(canvas.getPixel32(219, 109), green);
    EXPECT_EQ(canvas.getPixel32(220, 110), 0u);
    const engine::Image& ink = *field->image();
    int solid = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const uint32_t a = ink.getPixel32(x, y) >> 24;
            if (a == 0xFF) {
                ++solid;
                // Half the red label over the green fill.
                ASSERT_TRUE(zestrel::test::pixelNear(canvas.image(), x + 30, y + 50, 0xFF808000));
            } else if (a == 0) {
                ASSERT_TRUE(zestrel::test::pixelNear(canvas.image(), x + 30, y + 50, green, 0));
            }
        }
    }
    EXPECT_GT(solid, 20);

    // A NaN alpha on the canvas side draws nothing rather than garbage.
    engine::BitmapData untouched(300, 150, true, 0);
    engine::ColorTransform nan;
    nan.alphaMultiplier = std::nan("");
    untouched.draw(*field, std::nullopt, nan);
    // An x0 of -1 says that the canvas is still entirely blank.
    EXPECT_EQ(zestrel::test::boundsOfNot(untouched.image(), 0).x0, -1);
}

} // namespace
