/*
 * Renders one text per border style and setting and stacks the pictures on a single sheet, saved
 * as a PNG to look at. Only the font registration and the saving are asserted, not the look. The
 * pictures are rendered first because their sizes decide the size of the sheet; paste then blends
 * them in from top to bottom.
 */
#include "engine/text/text_renderer.hpp"

#include "font_fixture.hpp"

#include <algorithm>

namespace engine {
namespace {

// Straight-alpha source over an opaque background.
void paste(Image& target, const Image& source, int left, int top) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            uint32_t s = source.getPixel32(x, y);
            uint32_t d = target.getPixel32(left + x, top + y);
            int a = int(s >> 24);
            auto mix = [a](uint32_t sc, uint32_t dc) {
                // Masks the low byte, so callers may pass a shifted pixel with higher channels
                // still in it. Adding 127 rounds to nearest: 255 over 64 at alpha 128 is (32640 +
                // 8128 + 127) / 255 = 160.
                return (int(sc & 0xFF) * a + int(dc & 0xFF) * (255 - a) + 127) / 255;
            };
            uint32_t out = 0xFF000000u | uint32_t(mix(s >> 16, d >> 16)) << 16 |
                           uint32_t(mix(s >> 8, d >> 8)) << 8 | uint32_t(mix(s, d));
            target.setPixel32(left + x, top + y, out);
        }
    }
}

using SampleTest = testing::FontFolderTest;

TEST_F(SampleTest, WritesASheetOfStyles) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
    ASSERT_TRUE(fonts.registerFont("assets/fonts/CASUAL.TTF"));

    auto make = [](std::string font, int size, BorderStyle border, double borderSize,
                   double quality) {
        TextStyle s;
        s.font = std::move(font);
        s.size = size;
        s.borderStyle = border;
        s.borderColor = Color::BLACK;
        s.borderSize = borderSize;
        s.borderQuality = quality;
        return s;
    };
    struct Sample {
        std::string text;
        TextStyle style;
    };
    std::vector<Sample> samples = {
        {"Score:123456 | Misses:0 | Accuracy:99.5 %",
         make("assets/fonts/retro.ttf", 16, BorderStyle::Outline, 1, 1)},
        {"Song Cleared!", make("smallfont", 34, BorderStyle::Outline, 4, 1)},
        {"REPLAY", make("Retro Mono", 42, BorderStyle::Outline, 4, 2)},
        {"Shadow under the text", make("DejaVu Serif", 28, BorderStyle::Shadow, 3, 1)},
        {"Fast outline", make("assets/fonts/retro.ttf", 28, BorderStyle::OutlineFast, 2, 1)},
    };
    Sample wrapped{"A fixed-width field wraps its words\nand centres every line inside it.",
                   make("assets/fonts/CASUAL.TTF", 22, BorderStyle::Outline, 2, 1)};
    wrapped.style.fieldWidth = 360;
    wrapped.style.align = TextAlign::Center;
    wrapped.style.color = Color(0xFFD89494u);
    samples.push_back(wrapped);

    std::vector<Image> images;
    // The height starts with the top margin of 8, and each picture adds its own height plus 8
    // below it. The paste loop must step the same way, or pictures would run off the sheet.
    int width = 0, height = 8;
    for (const Sample& sample : samples) {
        images.push_back(renderText(sample.text, sample.style, fonts));
        width = std::max(width, images.back().width());
        height += images.back().height() + 8;
    }
    // The widest picture plus 8 pixels on either side.
    Image sheet(width + 16, height, 0xFF4080A0u);
    int y = 8;
    for (const Image& image : images) {
        paste(sheet, image, 8, y);
        y += image.height() + 8;
    }
    ASSERT_TRUE(sheet.savePNG(std::string(ZESTREL_TEST_OUTPUT_DIR) + "/text_styles.png"));
}

} // namespace
} // namespace engine
