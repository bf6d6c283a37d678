#pragma once

#include "engine/gfx/image.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_style.hpp"

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary;

// Renders a text into straight-alpha RGBA pixels of the layout's frame size: the border copies
// first (in the border colour), the glyphs on top. A text without a usable font, or an empty
// one, still gives a small valid (transparent) image.
Image renderText(std::string_view text, const TextStyle& style, FontLibrary& fonts,
                 TextLayout* layoutOut = nullptr);

// Rasterises an existing layout made with the same style and font.
Image renderLayout(const TextLayout& layout, const TextStyle& style, TTF_Font* font);

} // namespace engine
