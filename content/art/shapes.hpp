#pragma once

#include "art/canvas.hpp"
#include "art/fonts.hpp"

#include <string>
#include <utility>
#include <vector>

namespace content {

using Points = std::vector<std::pair<double, double>>;

constexpr double kPi = 3.14159265358979323846;

Rgba mix(Rgba a, Rgba b, double t);
Rgba ink(); // the outline colour every shape shares

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba colour);
// Colour at the centre fading to nothing at `radius`.
void radialGlow(Canvas& c, double cx, double cy, double radius, Rgba centre);
// Clear middle, `edge` at the borders: for overlays composed over the play.
void vignette(Canvas& c, Rgba edge, double clearShare);
// Thick stroke around a closed outline, then the fill.
void outlined(Canvas& c, const Points& shape, Rgba fill, double width, Rgba outline = ink());
void strokePath(Canvas& c, const Points& path, double width, Rgba colour, bool closed);

Points heartShape(double cx, double cy, double size);
Points spadeShape(double cx, double cy, double size);
Points starShape(double cx, double cy, double outer, double inner, int points, double turn = 0);
Points arrowShape(double cx, double cy, double size, double degrees);
Points circleShape(double cx, double cy, double r, int segments = 32);
Points transformed(const Points& shape, double cx, double cy, double scale, double degrees = 0);

// Text as a graphic: fitted into the box, a vertical gradient fill, a thick outline and a drop
// shadow, centred.
struct WordStyle {
    Rgba top{255, 255, 255, 255};
    Rgba bottom{200, 200, 200, 255};
    Rgba outline{20, 14, 30, 255};
    int outlineWidth = 0; // 0: from the size
    bool shadow = true;
    const SystemFont* font = nullptr;
};
void wordArt(Canvas& c, const std::string& text, int x, int y, int w, int h,
             const WordStyle& style);

// Turns the picture grey (for pictures tinted at run time and locked trophies).
Canvas greyscale(const Canvas& c, double brightness = 1.0);
// Copy with every alpha multiplied.
void fade(Canvas& c, double factor);

} // namespace content
