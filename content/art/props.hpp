#pragma once

#include "art/canvas.hpp"
#include "art/shapes.hpp"

#include <cstdint>
#include <string>

namespace content {

// A word on a transparent picture, `margin` pixels clear of every edge.
Canvas wordPicture(int w, int h, const std::string& text, const WordStyle& style, int margin = 4);
WordStyle wordColours(Rgba top, Rgba bottom);

void trophyCup(Canvas& c, double cx, double cy, double size, Rgba metal);
void musicNote(Canvas& c, double cx, double cy, double size, Rgba colour);
// A round badge with a rim and an emblem picked by `seed`.
void badge(Canvas& c, double cx, double cy, double r, Rgba colour, std::uint64_t seed);

// The menus' backdrop: rays from a low sun over hills, in the hue of `colour`.
Canvas menuBackdrop(int w, int h, Rgba colour, std::uint64_t seed);
// A night street: sky, moon, lit buildings, lamps and the pavement the singers stand on.
Canvas streetScene(int w, int h, bool hell, std::uint64_t seed);

} // namespace content
