/*
 * Renders short texts with each border style and checks single pixels of the result. Text is drawn
 * with hard edges unless a test turns antialiasing on, so exact colours can be expected. The usual
 * path is to render once without a border, find the box of the white glyph pixels, and work out
 * from it where the border copies must fall in a second render. The block glyph makes whole images
 * predictable, while a small dot leaves room to see the separate copies.
 */
#include "engine/text/text_renderer.hpp"

#include "font_fixture.hpp"
#include "pixel_helpers.hpp"

namespace engine {
namespace {

using testing::PixelBox;

// Pixels are 0xAARRGGBB, so the top byte is the alpha and 0 is a fully transparent pixel.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
const char* const kBlock = "\xE2\x96\x88"; // a full block: its ink is one solid rectangle

class BorderTest : public testing::RetroFontTest {
protected:
    void SetUp() override {
        // The base picks the font and size; the lines after it only add to that style.
        RetroFontTest::SetUp();
        style.color = Color::WHITE;
        style.antialiasing = false; // hard edges make every pixel predictable
    }

    Image render(const char* text, BorderStyle border, double size, double quality = 1,
                 Color color = Color(kRed)) {
        // Works on a copy, so one render's border settings do not carry over to the next.
        TextStyle s = style;
        s.borderStyle = border;
        s.borderSize = size;
        s.borderQuality = quality;
        s.borderColor = color;
        return renderText(text, s, fonts);
    }

    static PixelBox shifted(PixelBox box, int dx, int dy) {
        box.left += dx;
        box.right += dx;
        box.top += dy;
        box.bottom += dy;
        return box;
    }
    // Moves all four edges outward, so the width and height each rise by twice the amount.
    static PixelBox grown(PixelBox box, int by) {
        box.left -= by;
        box.top -= by;
        box.right += by;
        box.bottom += by;
        return box;
    }
};

TEST_F(BorderTest, OutlineSurroundsTheGlyphsAndGrowsTheFrame) {
    Image plain = render(kBlock, BorderStyle::None, 3);
    PixelBox glyph = testing::boxOf(plain, [](uint32_t p) { return p == kWhite; });
    // Guards against a missing or tiny glyph, which would leave the pixel checks below with little
    // to prove.
    ASSERT_GT(glyph.width(), 4);
    ASSERT_GT(glyph.height(), 8);

    Image outlined = render(kBlock, BorderStyle::Outline, 3);
    // A border of 3 needs room on both sides, hence 6 more pixels in each direction.
    EXPECT_EQ(outlined.width(), plain.width() + 6);
    EXPECT_EQ(outlined.height(), plain.height() + 6);

    // The room added at the left and top pushes the glyph 3 pixels right and down from where it
    // was in the plain image.
    const PixelBox text = shifted(glyph, 3, 3);
    const PixelBox ring = grown(text, 3);
    for (int y = 0; y < outlined.height(); ++y) {
        for (int x = 0; x < outlined.width(); ++x) {
            // Tested from the top layer down: text hides the ring, and outside the ring the image
            // is empty. The ring's corners must be filled as well.
            uint32_t expected = text.contains(x, y) ? kWhite : ring.contains(x, y) ? kRed : 0u;
            ASSERT_EQ(outlined.getPixel32(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST_F(BorderTest, ShadowIsOneCopyDownAndRight) {
    Image plain = render(kBlock, BorderStyle::None, 3);
    PixelBox glyph = testing::boxOf(plain, [](uint32_t p) { return p == kWhite; });
    Image shadowed = render(kBlock, BorderStyle::Shadow, 3);
    // A shadow extends one way only, so the frame grows by 3 and not by 6.
    EXPECT_EQ(shadowed.width(), plain.width() + 3);
    EXPECT_EQ(shadowed.height(), plain.height() + 3);

    // The glyph keeps its plain position here and only the shadow moves. Where the two overlap,
    // the glyph wins.
    const PixelBox shadow = shifted(glyph, 3, 3);
    for (int y = 0; y < shadowed.height(); ++y) {
        for (int x = 0; x < shadowed.width(); ++x) {
            uint32_t expected = glyph.contains(x, y) ? kWhite : shadow.contains(x, y) ? kRed : 0u;
            ASSERT_EQ(shadowed.getPixel32(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST_F(BorderTest, FastOutlineUsesOnlyTheDiagonals) {
    // A small dot far from a large border: the full outline covers the spot straight above the
    // dot, the diagonal copies pass beside it.
    Image plain = render(".", BorderStyle::None, 1);
    PixelBox dot = testing::boxOf(plain, [](uint32_t p) { return p == kWhite; });
    ASSERT_FALSE(dot.empty());
    // Larger than the dot in both directions. For a 3 by 3 dot the size is 8, so a copy moved 8
    // pixels left ends 6 pixels left of the dot's left edge and cannot reach the column above its
    // centre.
    const int size = dot.height() + dot.width() + 2;

    Image full = render(".", BorderStyle::Outline, size);
    Image fast = render(".", BorderStyle::OutlineFast, size);
    ASSERT_EQ(full.width(), fast.width());
    const PixelBox text = shifted(dot, size, size);
    const int centreX = text.left + dot.width() / 2;

    // Straight above and then straight left of the dot: the full outline has copies there and the
    // fast one does not.
    EXPECT_EQ(full.getPixel32(centreX, text.top - size), kRed);
    EXPECT_EQ(fast.getPixel32(centreX, text.top - size), 0u);
    EXPECT_EQ(full.getPixel32(text.left - size, text.top + dot.height() / 2), kRed);
    EXPECT_EQ(fast.getPixel32(text.left - size, text.top + dot.height() / 2), 0u);
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        // The box's right and bottom edges are part of the box, so adding the size lands on the
        // outermost pixel of the diagonal copy.
        int x = dx < 0 ? text.left - size : text.right + size;
        int y = dy < 0 ? text.top - size : text.bottom + size;
        EXPECT_EQ(fast.getPixel32(x, y), kRed) << dx << "," << dy;
        EXPECT_EQ(full.getPixel32(x, y), kRed) << dx << "," << dy;
    }
    EXPECT_EQ(fast.getPixel32(text.left, text.top), kWhite);
}

TEST_F(BorderTest, QualitySetsHowManyCopiesFillTheBorder) {
    Image plain = render(".", BorderStyle::None, 1);
    PixelBox dot = testing::boxOf(plain, [](uint32_t p) { return p == kWhite; });
    ASSERT_FALSE(dot.empty());
    // Leaves a gap between two copies whatever the dot measures. For a 3 by 3 dot the size is 16
    // and the copies sit 8 and 16 pixels out; the nearer one starts 8 rows above the text's top
    // and the farther one ends 14 rows above it, so row 9 is empty.
    const int size = 4 * (std::max(dot.width(), dot.height()) + 1);
    // round(size * quality) = 2 copies: at size/2 and at size, with a gap between them.
    const double twoCopies = 2.0 / size;

    Image sparse = render(".", BorderStyle::Outline, size, twoCopies);
    Image dense = render(".", BorderStyle::Outline, size, 1);
    const PixelBox text = shifted(dot, size, size);
    const int x = text.left;
    EXPECT_EQ(sparse.getPixel32(x, text.top - size / 2), kRed) << "first copy";
    EXPECT_EQ(sparse.getPixel32(x, text.top - size), kRed) << "second copy";
    EXPECT_EQ(sparse.getPixel32(x, text.top - size / 2 - 1), 0u) << "gap between the copies";
    // At quality 1 there is one copy for each pixel of the border, so the same row is filled.
    EXPECT_EQ(dense.getPixel32(x, text.top - size / 2 - 1), kRed);

    // Quality 0 still draws one copy, at the full border size.
    Image single = render(".", BorderStyle::Outline, size, 0);
    EXPECT_EQ(single.getPixel32(x, text.top - size), kRed);
    // The only copy is a full border size away, so the row touching the dot stays empty.
    EXPECT_EQ(single.getPixel32(x, text.top - 1), 0u);
}

TEST_F(BorderTest, FractionalOffsetsAndBorderAlpha) {
    // Copies at 0.5 and 1 pixel fall inside the ring the 1-pixel copy already fills.
    Image halfSteps = render(kBlock, BorderStyle::Outline, 1, 2);
    Image wholeSteps = render(kBlock, BorderStyle::Outline, 1, 1);
    // Equal widths first, so that the flat pixel lists compared next describe images of the same
    // shape.
    ASSERT_EQ(halfSteps.width(), wholeSteps.width());
    EXPECT_EQ(halfSteps.pixels(), wholeSteps.pixels());

    // A soft border colour keeps its alpha; the glyphs stay opaque over it.
    Image soft = render(kBlock, BorderStyle::Outline, 2, 1, Color(0x80FF0000u));
    PixelBox text = testing::boxOf(soft, [](uint32_t p) { return p == kWhite; });
    ASSERT_FALSE(text.empty());
    // Several copies overlap at this pixel, yet its alpha is still 0x80. Blending the copies onto
    // each other would have made it more opaque.
    EXPECT_EQ(soft.getPixel32(text.left - 1, text.top), 0x80FF0000u);
    EXPECT_EQ(soft.getPixel32(text.left - 2, text.top - 2), 0x80FF0000u);

    // A transparent border draws nothing but still grows the frame.
    Image invisible = render(kBlock, BorderStyle::Outline, 2, 1, Color::TRANSPARENT);
    EXPECT_EQ(invisible.width(), soft.width());
    // Looks for pixels that are neither clear nor white, which could only come from the border.
    EXPECT_TRUE(testing::boxOf(invisible, [](uint32_t p) {
                    return (p >> 24) != 0 && p != kWhite;
                }).empty());
}

TEST_F(BorderTest, GlyphColourIsOpaqueAndBlendsOverTheBorderAtSoftEdges) {
    style.color = Color(0x0000FF00u); // alpha left out, as colours built from RGB often are
    Image hard = render(kBlock, BorderStyle::None, 1);
    // The style's alpha byte is 0, but the glyph must still come out with alpha 0xFF.
    EXPECT_FALSE(testing::boxOf(hard, [](uint32_t p) { return p == 0xFF00FF00u; }).empty());

    style.antialiasing = true;
    style.color = Color::WHITE;
    Image smooth = render("O", BorderStyle::Outline, 2, 1, Color::BLACK);
    bool sawBlend = false;
    for (int y = 0; y < smooth.height(); ++y) {
        for (int x = 0; x < smooth.width(); ++x) {
            uint32_t p = smooth.getPixel32(x, y);
            int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            // Checked for clear pixels too, whose channels must also be equal.
            ASSERT_TRUE(r == g && g == b) << "only greys between white text and black border";
            // An opaque grey strictly between black and white can only be a partly covered glyph
            // pixel laid over the solid outline. Half coverage, for example, gives a grey near
            // 128.
            if ((p >> 24) == 0xFF && r > 0 && r < 255) {
                sawBlend = true;
            }
        }
    }
    EXPECT_TRUE(sawBlend) << "soft glyph edges mix into the outline";
}

} // namespace
} // namespace engine
