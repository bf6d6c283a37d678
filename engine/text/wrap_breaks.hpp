#pragma once

#include "engine/text/text_style.hpp"

#include <string>
#include <string_view>

namespace engine {

class FontLibrary;

// The text with a line break in place of the space at which each wrapped line ends, so that a
// text typed letter by letter keeps every word on the line where it ends up. Words broken
// between letters and texts without word wrap stay as they are.
std::string withWrapBreaks(std::string_view text, const TextStyle& style, FontLibrary& fonts);

} // namespace engine
