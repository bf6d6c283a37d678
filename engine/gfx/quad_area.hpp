#pragma once

#include "engine/gfx/quad.hpp"

namespace engine {

// The corners of a quad's source rectangle mapped into target pixels: top left, top right, bottom
// right, bottom left.
struct QuadCorners {
    Point p[4];
};
QuadCorners quadCorners(const Quad& quad);

// Target pixels a quad covers inside `clip` (its area clipped to the rectangle).
double clippedArea(const Quad& quad, const Rect& clip);
// The quad's bounding box, in target pixels.
Rect quadBounds(const Quad& quad);
// Whether the quad covers every point of `area`.
bool quadCovers(const Quad& quad, const Rect& area);

} // namespace engine
