/*
 * Checks how a text sprite measures, wraps, renders and draws itself, by comparing it with a fresh
 * layout of the same string and style and with the corners and pixels of drawn frames. Setters
 * update the measured size at once, while pixels are made on the next draw or when pixels() asks
 * for them, so renderCount() shows when that work was done. Cases that need a frame add the text
 * to the running state and step the game; the others examine a Text on the stack.
 */
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/props.hpp"
#include "text_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::BorderStyle;
using engine::Color;
using engine::Text;
using text_sprite_test::kRetro;

class TextSprite : public text_sprite_test::TextSpriteTest {
protected:
    // The one draw of the main camera in the last frame.
    engine::DrawRecord onlyDraw() {
        auto draws = game->cameraDraws();
        EXPECT_EQ(draws.size(), 1u);
        // The size check above does not stop the test, so an empty list yields a default record
        // instead of an out-of-range read.
        return draws.empty() ? engine::DrawRecord{} : draws[0];
    }
    // Corners 0 and 1 are read as the ends of the top edge and corner 3 as the point below corner
    // 0, so both measures suit only an unrotated draw.
    static double drawnWidth(const engine::DrawRecord& d) {
        return d.corners[1].x - d.corners[0].x;
    }
    static double drawnHeight(const engine::DrawRecord& d) {
        return d.corners[3].y - d.corners[0].y;
    }
    // Number of opaque pixels of exactly this colour.
    static int pixelsOf(const engine::BitmapData& b, uint32_t argb) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                // The comparison adds 1 or 0. It is exact, so a pixel with a blended colour or
                // partial alpha is not counted.
                n += b.getPixel32(x, y) == argb;
            }
        }
        return n;
    }
};

TEST_F(TextSprite, DefaultsAreTheSmallFontAtEightWhiteLeft) {
    Text t(0, 0, 0, "Score");
    EXPECT_EQ(t.font(), "smallfont");
    EXPECT_EQ(t.size(), 8);
    EXPECT_EQ(uint32_t(t.color()), 0xFFFFFFFFu);
    EXPECT_EQ(t.alignment(), "left");
    EXPECT_EQ(t.borderStyle(), BorderStyle::None);
    EXPECT_EQ(t.fieldWidth(), 0);
    EXPECT_FALSE(t.antialiasing);
    EXPECT_GT(t.width, 4); // measured with the engine's small font
}

TEST_F(TextSprite, WidthIsRightStraightAfterAChangeAndTheDrawnFrameAgrees) {
    auto t = add(0, 10, 0, "Hi", 20);
    t->setFont(kRetro);
    const double shortWidth = t->width;
    t->setText("Additive Offset: 12");
    EXPECT_GT(t->width, shortWidth);
    // The expected size comes from laying out the same string in the text's own style, so no pixel
    // count tied to the font is written here.
    EXPECT_EQ(t->width, measure("Additive Offset: 12", t->style()).frameWidth());
    EXPECT_EQ(t->frameWidth, t->width);
    // The height of a single line depends on the style and not on its letters, so a lone "x" gives
    // the same value.
    EXPECT_EQ(t->height, measure("x", t->style()).frameHeight());

    // Right-aligned to the screen edge by its width, before anything was drawn.
    t->x = engine::G::width() - (t->width + 20);
    game->step();
    const engine::DrawRecord d = onlyDraw();
    // The right edge is x + width, and x was set to screen width - width - 20, which leaves
    // exactly the 20-pixel margin.
    EXPECT_DOUBLE_EQ(d.corners[1].x, engine::G::width() - 20);
    EXPECT_DOUBLE_EQ(drawnWidth(d), t->width);
    EXPECT_DOUBLE_EQ(drawnHeight(d), t->height);

    // Centring by the new width lands the drawn frame in the middle.
    t->setText("W");
    t->screenCenter(engine::Axes::X);
    game->step();
    const engine::DrawRecord c = onlyDraw();
    // Left plus right equals the screen width exactly when their midpoint is half of it.
    EXPECT_DOUBLE_EQ(c.corners[0].x + c.corners[1].x, engine::G::width());
}

TEST_F(TextSprite, FieldWidthFixesTheWidthAndWrapsWhileLineBreaksAlwaysBreak) {
    Text t(0, 0, 120, "one two three four five six seven", 20);
    t.setFont(kRetro);
    EXPECT_EQ(t.width, 120);
    EXPECT_TRUE(t.wordWrap());
    const engine::TextLayout wrapped = measure(t.text(), t.style());
    // Makes sure that wrapping really happened, as the height check below would also pass for a
    // single line.
    EXPECT_GE(wrapped.lines.size(), 3u);
    EXPECT_EQ(t.height, wrapped.frameHeight());

    Text autoWidth(0, 0, 0, "one\ntwo\nthree", 20);
    autoWidth.setFont(kRetro);
    // Without a field width the longest line sets the width, here "three".
    EXPECT_EQ(autoWidth.width, measure("three", autoWidth.style()).frameWidth());
    EXPECT_EQ(autoWidth.height, measure("one\ntwo\nthree", autoWidth.style()).frameHeight());

    autoWidth.setFieldWidth(0); // stays automatic, no wrap
    EXPECT_FALSE(autoWidth.wordWrap());
    autoWidth.setFieldWidth(300);
    EXPECT_EQ(autoWidth.width, 300);
}

TEST_F(TextSprite, RendersOnceForManyChangesAndNotAgainWhileUnchanged) {
    auto t = add(0, 0, 0, "REPLAY", 20);
    t->setFormat(kRetro, 42, Color::WHITE, "right");
    t->setBorderSize(4);
    t->setBorderQuality(2);
    EXPECT_EQ(t->renderCount(), 0u); // nothing rendered before the first draw
    game->step();
    // The font, size, alignment and border changes above only left the pixels out of date; the
    // first draw handles them in one render.
    EXPECT_EQ(t->renderCount(), 1u);
    game->steps(3);
    EXPECT_EQ(t->renderCount(), 1u);

    t->setText("REPLAY"); // same text
    t->setSize(42);       // same size
    game->step();
    // Setting a value that is already there does not mark the pixels as out of date.
    EXPECT_EQ(t->renderCount(), 1u);

    t->setText("BOTPLAY");
    t->setText("BOTPLAY!");
    t->setBorderColor(Color::BLACK);
    game->step();
    // Three changes between two frames cost one render, and the text "BOTPLAY" is never rendered.
    EXPECT_EQ(t->renderCount(), 2u);

    // Back to an earlier look still renders: only the last render is kept.
    t->setText("REPLAY");
    game->step();
    EXPECT_EQ(t->renderCount(), 3u);

    t->visible = false;
    t->setText("hidden");
    game->step();
    EXPECT_EQ(t->renderCount(), 3u); // hidden texts are not rendered
}

TEST_F(TextSprite, ColourChangesThePixelsAndIsNoTint) {
    auto t = add(0, 0, 0, "ms", 20);
    t->setFont(kRetro);
    t->setColor(0x00FF0000); // the alpha byte does not count
    EXPECT_EQ(uint32_t(t->color()), 0xFFFF0000u);
    game->step();
    // The glyphs are drawn in the text colour itself, so the draw carries no colour transform on
    // top.
    EXPECT_TRUE(onlyDraw().color.isIdentity());
    auto pixels = t->pixels();
    ASSERT_TRUE(pixels);
    EXPECT_GT(pixelsOf(*pixels, 0xFFFF0000u), 10);
    EXPECT_EQ(pixelsOf(*pixels, 0xFFFFFFFFu), 0);

    t->setColor(0xFF00FFFF);
    EXPECT_GT(pixelsOf(*t->pixels(), 0xFF00FFFFu), 10); // pixels() is up to date without a draw
    // One render came from the step and one from pixels() after the colour change. The earlier
    // pixels() call found the image current and added none.
    EXPECT_EQ(t->renderCount(), 2u);
}

TEST_F(TextSprite, BordersGrowTheFrame) {
    Text t(0, 0, 0, "Song Cleared!", 20);
    t.setFont(kRetro);
    const double w = t.width, h = t.height;
    t.setBorderStyle(BorderStyle::Outline, Color::BLACK, 4, 1);
    // An outline of 4 adds 4 pixels on both sides, hence 8 in each direction.
    EXPECT_EQ(t.width, w + 8);
    EXPECT_EQ(t.height, h + 8);
    t.setBorderStyle(BorderStyle::Shadow, Color::BLACK, 3);
    // A shadow of 3 extends to one side only. The growth replaces that of the outline: w + 3, not
    // w + 11.
    EXPECT_EQ(t.width, w + 3);
    EXPECT_EQ(t.height, h + 3);
    // setFormat resets size and quality to 1.
    t.setBorderQuality(2);
    t.setFormat(kRetro, 20, Color::WHITE, "left", BorderStyle::OutlineFast, Color::BLACK);
    EXPECT_EQ(t.borderSize(), 1);
    EXPECT_EQ(t.borderQuality(), 1);
    // The outline is back at size 1, one pixel on each side.
    EXPECT_EQ(t.width, w + 2);
}

TEST_F(TextSprite, ANewSizeResetsTheHitboxButTheSameSizeKeepsIt) {
    auto t = add(0, 0, 0, "0ms", 20);
    t->setFont(kRetro);
    t->offset = {3, 4};
    t->setGraphicSize(int(t->width * 0.45));
    t->updateHitbox();
    const double scaledWidth = t->width;
    // setGraphicSize gets a whole number of pixels, so the width can fall short by up to one: a
    // 41-pixel frame gives int(18.45) = 18.
    EXPECT_NEAR(scaledWidth, t->frameWidth * 0.45, 1);
    game->step();
    EXPECT_EQ(t->width, scaledWidth); // the first render did not undo the hitbox

    t->setText("1ms"); // a monospaced font: same size
    game->step();
    EXPECT_EQ(t->width, scaledWidth);

    const engine::Point offset = t->offset;
    t->setText("12.345ms");
    // A new frame size resets width and origin to the unscaled frame but leaves offset and scale
    // alone, so code that wants a scaled hitbox has to call updateHitbox() again after such a
    // change.
    EXPECT_EQ(t->width, t->frameWidth);
    EXPECT_EQ(t->origin.x, t->frameWidth / 2);
    EXPECT_EQ(t->offset, offset);
    EXPECT_NEAR(t->scale.x, 0.45, 0.02);
}

TEST_F(TextSprite, MovesScrollsAndDrawsOnItsCamerasLikeAnySprite) {
    auto t = add(10, 20, 0, "1000", 20);
    t->setFont(kRetro);
    t->velocity = {0, -150};
    t->acceleration = {0, 600};
    game->step(0.1);
    // Motion uses the mean velocity of the frame: -150 + 0.5 * 600 * 0.1 = -120, so y goes from 20
    // to 8.
    EXPECT_NEAR(t->y, 20 + (-150 + 0.5 * 600 * 0.1) * 0.1, 1e-9);

    auto hud = std::make_shared<engine::Camera>(0, 0, 400, 300);
    hud->bgColor = Color::TRANSPARENT;
    engine::G::cameras().add(hud, false);
    t->setCamera(hud);
    // Stops the motion so that the position stays put during the next step.
    t->velocity = t->acceleration = {};
    t->scrollFactor = {0, 0};
    hud->scroll = {100, 100};
    game->step();
    auto onHud = game->renderer().drawsOn(hud.get());
    ASSERT_EQ(onHud.size(), 1u);
    // A scroll factor of 0 cancels the camera's scroll of 100; otherwise the corner would lie 100
    // pixels further left.
    EXPECT_DOUBLE_EQ(onHud[0].corners[0].x, t->x);
    EXPECT_TRUE(game->cameraDraws().empty());
}

TEST_F(TextSprite, FieldsByName) {
    Text t(0, 0, 0, "", 20);
    engine::props::set(t, "text", engine::Value("Score: 350"));
    engine::props::set(t, "size", engine::Value(16));
    // As a signed 32-bit number this is -16711936; the setter has to recover the same colour bits
    // from it.
    engine::props::set(t, "color", engine::Value(int32_t(0xFF00FF00u))); // a signed Int colour
    EXPECT_EQ(t.text(), "Score: 350");
    EXPECT_EQ(t.size(), 16);
    EXPECT_EQ(uint32_t(t.color()), 0xFF00FF00u);
    EXPECT_EQ(engine::props::get(t, "text").toString(), "Score: 350");
    EXPECT_EQ(engine::props::get(t, "size").toInt(), 16);
    // Reading gives the unsigned value 4278255360, not the negative number that was written.
    EXPECT_EQ(engine::props::get(t, "color").toFloat(), double(0xFF00FF00u));
    EXPECT_EQ(engine::props::get(t, "textLength").toInt(), 10);
    EXPECT_EQ(t.width, measure("Score: 350", t.style()).frameWidth());
    // The length is derived from the text, so it can be read but not set.
    EXPECT_THROW(engine::props::set(t, "textLength", engine::Value(1)), engine::PropsError);
    EXPECT_THROW(engine::props::get(t, "no such field"), engine::PropsError);
}

TEST_F(TextSprite, LengthCountsCodePoints) {
    Text t(0, 0, 0, "h\xC3\xA9llo \xE2\x80\x94 \xF0\x9F\x8E\xB5");
    // The string takes 15 bytes, but its accented letter, dash and note count as one each.
    EXPECT_EQ(t.textLength(), 9);
}

TEST_F(TextSprite, AnUnknownFontFallsBackToTheDefaultOnceWarned) {
    auto t = add(0, 0, 0, "total deaths:7", 20);
    t->setFont("assets/fonts/missing.ttf");
    t->setSize(32);
    game->steps(2);
    EXPECT_GT(t->width, 10);
    EXPECT_EQ(t->renderCount(), 1u);
    // The size change and two frames all involve the missing font, yet it is reported once.
    EXPECT_EQ(warningsMentioning("missing.ttf"), 1);
}

TEST_F(TextSprite, DestroyedTextsStayHarmless) {
    auto t = add(0, 0, 0, "bye", 20);
    game->step();
    t->destroy();
    t->setText("after");
    t->setBorderStyle(BorderStyle::Outline, Color::BLACK);
    t->drawFrame(true);
    t->draw();
    // After destroy() the setters and draw calls must neither crash nor bring the image back.
    EXPECT_EQ(t->pixels(), nullptr);
    game->step();
    EXPECT_TRUE(game->cameraDraws().empty());
    // The one render dates from the step before destroy().
    EXPECT_EQ(t->renderCount(), 1u);
}

} // namespace
