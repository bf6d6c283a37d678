/*
 * Turns loosely typed text settings into values the renderer can use: alignment names map to the
 * enum and back, and a style's numbers are forced into drawable ranges. The parser accepts any
 * string and falls back to left.
 */
#include "engine/text/text_style.hpp"

#include "engine/text/fonts.hpp"
#include "engine/util/str.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Beyond these a text would need more pixels than any texture holds.
constexpr double kMaxBorderSize = 256;
constexpr double kMaxBorderQuality = 16;
constexpr double kMaxFieldWidth = 16384;

double finiteOr(double v, double fallback) {
    // std::clamp lets NaN through, because all its comparisons with NaN are false, so NaN must be
    // replaced first.
    return std::isfinite(v) ? v : fallback;
}

} // namespace

TextAlign parseTextAlign(std::string_view name) {
    std::string lower = str::toLowerCase(name);
    if (lower == "center") {
        return TextAlign::Center;
    }
    if (lower == "right") {
        return TextAlign::Right;
    }
    return TextAlign::Left;
}

std::string_view textAlignName(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return "center";
    case TextAlign::Right:
        return "right";
    case TextAlign::Left:
        break;
    }
    return "left";
}

TextStyle TextStyle::sanitized() const {
    TextStyle s = *this;
    s.size = std::clamp(s.size, 1, FontLibrary::kMaxFontSize);
    // Infinity also counts as not finite: an infinite width becomes 0, which means automatic
    // width, and not the 16384 limit.
    s.fieldWidth = std::clamp(finiteOr(s.fieldWidth, 0), 0.0, kMaxFieldWidth);
    s.borderSize = std::clamp(finiteOr(s.borderSize, 0), 0.0, kMaxBorderSize);
    s.borderQuality = std::clamp(finiteOr(s.borderQuality, 0), 0.0, kMaxBorderQuality);
    return s;
}

} // namespace engine
