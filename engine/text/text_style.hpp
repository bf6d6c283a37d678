#pragma once

#include "engine/text/default_fonts.hpp"
#include "engine/util/color.hpp"

#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };

// "left", "center", "right" (any letter case); anything else reads as left.
TextAlign parseTextAlign(std::string_view name);
std::string_view textAlignName(TextAlign align);

enum class BorderStyle { None, Shadow, Outline, OutlineFast };

// Everything that decides how a text looks. Two equal styles with the same text render the same
// pixels.
struct TextStyle {
    // A font path ("assets/fonts/retro.ttf"), a family or alias name, or an engine font name.
    std::string font{text::kSmallFontName};
    int size = 8; // pixels
    // The glyph colour; only its RGB counts, the glyphs are opaque (fade a text with its alpha).
    Color color = Color::WHITE;
    TextAlign align = TextAlign::Left;
    // <= 0: the width follows the text and lines never wrap. Otherwise the frame is this wide
    // and lines wrap at spaces (when wordWrap) and align inside it.
    double fieldWidth = 0;
    bool wordWrap = true;
    BorderStyle borderStyle = BorderStyle::None;
    Color borderColor = Color::TRANSPARENT; // ARGB; its alpha counts
    double borderSize = 1;
    double borderQuality = 1;
    // Smooth glyph edges; off gives hard one-bit edges for pixel fonts.
    bool antialiasing = true;

    // Replaces values that cannot be drawn (NaN, negatives, absurd sizes) by drawable ones, so
    // such a style still compares equal to itself.
    TextStyle sanitized() const;

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
