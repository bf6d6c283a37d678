#pragma once

#include "art/canvas.hpp"
#include "art/fonts.hpp"

#include <string>
#include <utility>
#include <vector>

namespace content {

struct TextStyle {
    int size = 16;
    Rgba colour{255, 255, 255, 255};
    Rgba outline{0, 0, 0, 255};
    int outlineWidth = 1;             // 0: none
    const SystemFont* font = nullptr; // null: the label font
};

// Text drawn with SDL_ttf. FreeType is not shared between threads, so every call is serialised;
// the rest of the drawing runs in parallel.
Canvas renderText(const std::string& text, const TextStyle& style);

// Draws a line of text centred on cx with its top at y; shrinks the size until it fits maxWidth.
void drawTextCentred(Canvas& canvas, const std::string& text, int cx, int y, int maxWidth,
                     TextStyle style);
// Word-wraps text into lines that fit maxWidth at the style's size, shrinking it so that at most
// maxLines lines are needed; draws them centred. Returns the height used.
int drawWrapped(Canvas& canvas, const std::string& text, int cx, int y, int maxWidth, int maxLines,
                TextStyle style);

// Width and height of one rendered line, outline included.
std::pair<int, int> measureText(const std::string& text, const TextStyle& style);

// Shuts the font library down (at exit).
void closeText();

} // namespace content
