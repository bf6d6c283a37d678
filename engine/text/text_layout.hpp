#pragma once

#include "engine/gfx/image_header.hpp"
#include "engine/text/text_style.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary;
struct FontFace;

// Empty space around the text inside its frame, on each side.
inline constexpr int kTextGutter = 2;
// Neither side of a rendered text grows past this; the rest is cut off.
inline constexpr int kMaxTextImageSide = kMaxImageSide;

struct TextLine {
    std::string text;
    int x = 0; // left edge of the ink box inside the text block (gutter included)
    int y = 0;
    int width = 0;
};

// Where every line goes, in frame pixels. The text block is the text plus its gutter; the frame
// is the block grown by the border.
struct TextLayout {
    std::vector<TextLine> lines;
    const FontFace* face = nullptr; // null when no font could be found at all
    int sizePx = 0;
    int lineHeight = 0; // height of one rendered line
    int lineStep = 0;   // distance between the tops of two lines
    int blockWidth = 0;
    int blockHeight = 0;
    int padLeft = 0; // border growth on each side
    int padTop = 0;
    int padRight = 0;
    int padBottom = 0;

    int frameWidth() const { return blockWidth + padLeft + padRight; }
    int frameHeight() const { return blockHeight + padTop + padBottom; }
};

// Lays a UTF-8 text out with the style's font (resolved through `fonts`, falling back to the
// default font). "\n", "\r\n" and "\r" break lines.
TextLayout layoutText(std::string_view text, const TextStyle& style, FontLibrary& fonts);

// The same with an already opened font (null: no font, an empty block).
TextLayout layoutTextWithFont(std::string_view text, const TextStyle& style, TTF_Font* font);

// Number of code points, as the text's length reads in game code.
int32_t textLength(std::string_view text);

} // namespace engine
