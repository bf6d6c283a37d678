/*
 * Draws ready-made pictures and ornaments by layering simple shapes, with what lies behind painted
 * first. The ornaments take a centre and a size and derive their measures from these, so they
 * scale as a whole; badge uses musicNote as one of its emblems. The two full scenes build a new
 * canvas from the sky forward with the helpers of scenes.hpp, passing shifted seeds so that
 * similar layers do not come out alike.
 */
#include "art/props.hpp"

#include "art/scenes.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <cmath>

namespace content {

// The margin is taken off twice in each direction: 200 by 80 with a margin of 4 leaves a box of
// 192 by 72 for the word.
Canvas wordPicture(int w, int h, const std::string& text, const WordStyle& style, int margin) {
    Canvas c(w, h);
    wordArt(c, text, margin, margin, w - 2 * margin, h - 2 * margin, style);
    return c;
}

// Sets the two gradient ends and leaves the rest of the style at its defaults.
WordStyle wordColours(Rgba top, Rgba bottom) {
    WordStyle s;
    s.top = top;
    s.bottom = bottom;
    return s;
}

// The parts overlap in drawing order: handles, bowl, stem, base, then a translucent highlight on
// the bowl. The metal darkens downwards, to 0.85 on the stem and 0.7 on the base.
void trophyCup(Canvas& c, double cx, double cy, double size, Rgba metal) {
    const double o = std::max(1.5, size / 28);
    Points cup;
    // Walks the bowl's lower half from left to right: i = 0 is the left end, i = 8 the lowest
    // point at cy + 0.12 * size, i = 16 the right end. The two rim points that follow go from
    // right to left, so the polygon closes without crossing itself.
    for (int i = 0; i <= 16; ++i) {
        double a = kPi * i / 16;
        cup.emplace_back(cx - std::cos(a) * size * 0.32,
                         cy - size * 0.18 + std::sin(a) * size * 0.3);
    }
    cup.emplace_back(cx + size * 0.36, cy - size * 0.42);
    cup.emplace_back(cx - size * 0.36, cy - size * 0.42);
    // Handles behind the cup.
    for (int side : {-1, 1}) {
        // The ink ring is 2 * o thicker than the metal one on the same radius, which leaves an
        // edge of o on both sides. The bowl drawn later hides the inner part of the handles.
        c.strokeCircle(cx + side * size * 0.34, cy - size * 0.22, size * 0.12, size * 0.06 + 2 * o,
                       ink());
        c.strokeCircle(cx + side * size * 0.34, cy - size * 0.22, size * 0.12, size * 0.06, metal);
    }
    outlined(c, cup, metal, o);
    Points stem = {{cx - size * 0.06, cy + size * 0.1},
                   {cx + size * 0.06, cy + size * 0.1},
                   {cx + size * 0.08, cy + size * 0.3},
                   {cx - size * 0.08, cy + size * 0.3}};
    outlined(c, stem, metal.scaled(0.85), o);
    Points base = {{cx - size * 0.24, cy + size * 0.3},
                   {cx + size * 0.24, cy + size * 0.3},
                   {cx + size * 0.28, cy + size * 0.42},
                   {cx - size * 0.28, cy + size * 0.42}};
    outlined(c, base, metal.scaled(0.7), o);
    fillEllipse(c, cx - size * 0.14, cy - size * 0.22, size * 0.05, size * 0.12,
                {255, 255, 255, 150});
}

void musicNote(Canvas& c, double cx, double cy, double size, Rgba colour) {
    const double o = std::max(1.5, size / 24);
    const double headR = size * 0.17;
    const double x0 = cx - size * 0.22, x1 = cx + size * 0.28;
    const double yHead0 = cy + size * 0.3, yHead1 = cy + size * 0.2, yTop = cy - size * 0.38;
    // The note is put together on a scratch canvas first, so the ink goes around the joined
    // silhouette and not around each head, stem and beam.
    Canvas shape(c.width(), c.height());
    for (const auto& [hx, hy] : {std::pair{x0, yHead0}, std::pair{x1, yHead1}}) {
        fillEllipse(shape, hx, hy, headR * 1.25, headR * 0.9, colour);
        // The left stem ends lower by a tenth of the size because the beam slopes up to the right.
        // Comparing doubles with == works here since hx is a plain copy of x0.
        shape.line(hx + headR * 1.05, hy, hx + headR * 1.05, yTop + (hx == x0 ? size * 0.1 : 0),
                   size * 0.07, colour);
    }
    Points beam = {{x0 + headR * 1.05 - size * 0.035, yTop + size * 0.1},
                   {x1 + headR * 1.05 + size * 0.035, yTop},
                   {x1 + headR * 1.05 + size * 0.035, yTop + size * 0.14},
                   {x0 + headR * 1.05 - size * 0.035, yTop + size * 0.24}};
    shape.fillPolygon(beam, colour);
    // Outline: the shape stamped around itself in ink.
    const int bx0 = std::max(0, static_cast<int>(cx - size * 0.7)),
              bx1 = std::min(c.width(), static_cast<int>(cx + size * 0.7));
    const int by0 = std::max(0, static_cast<int>(cy - size * 0.7)),
              by1 = std::min(c.height(), static_cast<int>(cy + size * 0.7));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx || dy) {
                for (int y = by0; y < by1; ++y) {
                    for (int x = bx0; x < bx1; ++x) {
                        // Pixels at half opacity or less leave no ink, so the soft edge does not
                        // thicken the outline. The eight shifted copies also ink the note's
                        // inside, which the coloured shape covers afterwards.
                        if (shape.get(x, y).a > 128) {
                            c.blend(static_cast<int>(x + dx * o), static_cast<int>(y + dy * o),
                                    ink());
                        }
                    }
                }
            }
        }
    }
    c.drawRegion(shape, bx0, by0, bx1 - bx0, by1 - by0, bx0, by0);
}

// Three discs on one centre make the outline, the darker rim and the face: with r = 100 the ink
// ends at 106.25, the rim at 100 and the face at 82. The emblem follows from seed % 5, so seeds 3
// and 8 both give the music note.
void badge(Canvas& c, double cx, double cy, double r, Rgba colour, std::uint64_t seed) {
    const double o = std::max(2.0, r / 16);
    c.fillCircle(cx, cy, r + o, ink());
    c.fillCircle(cx, cy, r, colour.scaled(0.75));
    c.fillCircle(cx, cy, r * 0.82, colour);
    radialGlow(c, cx - r * 0.3, cy - r * 0.35, r * 0.7, {255, 255, 255, 110});
    Rng rng(seed);
    Rgba emblem{255, 250, 235, 255};
    switch (seed % 5) {
    case 0:
        outlined(c, starShape(cx, cy, r * 0.55, r * 0.24, 5), emblem, o);
        break;
    case 1:
        outlined(c, heartShape(cx, cy, r * 1.0), emblem, o);
        break;
    case 2: {
        Points bolt = {{cx + r * 0.1, cy - r * 0.6},   {cx - r * 0.35, cy + r * 0.08},
                       {cx - r * 0.02, cy + r * 0.08}, {cx - r * 0.12, cy + r * 0.6},
                       {cx + r * 0.35, cy - r * 0.1},  {cx + r * 0.02, cy - r * 0.1}};
        outlined(c, bolt, emblem, o);
        break;
    }
    case 3:
        musicNote(c, cx, cy, r * 1.1, emblem);
        break;
    default:
        // The random draw turns the arrow back from 270 in quarter turns: a draw of 2 gives 90.
        outlined(c, arrowShape(cx, cy, r * 1.1, 270 - 90 * rng.range(0, 3)), emblem, o);
    }
}

Canvas menuBackdrop(int w, int h, Rgba colour, std::uint64_t seed) {
    Canvas c(w, h);
    skyGradient(c, colour.scaled(1.25), colour.scaled(0.6));
    // Rays and glow share the middle column, with the ray centre just below the bottom edge, so
    // the rays fan upwards. The hills drawn later hide the foot of both.
    sunburst(c, w * 0.5, h * 1.05, 24, Rgba{255, 255, 255, 26});
    radialGlow(c, w * 0.5, h * 0.95, h * 0.7,
               mix(colour, {255, 255, 255, 255}, 0.6).withAlpha(150));
    Rng rng(seed);
    for (int i = 0; i < 7; ++i) {
        cloud(c, rng.unit() * w, h * (0.1 + rng.unit() * 0.4), w * (0.05 + rng.unit() * 0.05),
              Rgba{255, 255, 255, 40});
    }
    // The farther ridge comes first and is lighter; the nearer one starts lower, is darker and
    // uses seed + 1, so their crests differ.
    hills(c, static_cast<int>(h * 0.72), static_cast<int>(h * 0.05), 2, colour.scaled(0.55), seed);
    hills(c, static_cast<int>(h * 0.82), static_cast<int>(h * 0.04), 3, colour.scaled(0.4),
          seed + 1);
    vignette(c, {0, 0, 0, 120}, 0.55);
    return c;
}

Canvas streetScene(int w, int h, bool hell, std::uint64_t seed) {
    Canvas c(w, h);
    // Most measures are given for a height of 1440 and scaled by u: at h = 720, u is 0.5, the
    // ground lies at 504 and the moon's radius is 35.
    const double u = h / 1440.0;
    const int ground = static_cast<int>(h * 0.7);
    if (hell) {
        skyGradient(c, {40, 0, 10, 255}, {200, 50, 20, 255}, 0, ground);
        radialGlow(c, w * 0.5, ground, h * 0.6, {255, 120, 40, 160});
    } else {
        skyGradient(c, {12, 14, 48, 255}, {70, 50, 110, 255}, 0, ground);
        // Stars stay in the upper half of the sky and come before the moon, so none shows through
        // its disc.
        starField(c, 260, ground / 2, seed, {255, 255, 240, 255});
        c.fillCircle(w * 0.78, h * 0.16, 70 * u, {250, 245, 215, 255});
        radialGlow(c, w * 0.78, h * 0.16, 260 * u, {250, 245, 215, 90});
    }
    // The far row is taller and lighter and is drawn first, so its roofs show above the near row:
    // at h = 720 it spans heights of 100 to 260 against 60 to 160.
    skyline(c, ground, static_cast<int>(200 * u), static_cast<int>(520 * u),
            static_cast<int>(90 * u), static_cast<int>(220 * u),
            hell ? Rgba{60, 10, 14, 255} : Rgba{34, 30, 70, 255},
            hell ? Rgba{255, 140, 60, 200} : Rgba{255, 220, 120, 180}, seed + 2);
    skyline(c, ground, static_cast<int>(120 * u), static_cast<int>(320 * u),
            static_cast<int>(140 * u), static_cast<int>(300 * u),
            hell ? Rgba{35, 5, 8, 255} : Rgba{22, 20, 48, 255},
            hell ? Rgba{255, 90, 30, 220} : Rgba{255, 200, 90, 210}, seed + 3);
    if (hell) {
        flames(c, ground, 180 * u, {255, 80, 20, 200}, seed + 4, 0);
    }
    // Pavement with slabs, a kerb and the road in front.
    const int kerb = static_cast<int>(h * 0.86);
    // skyline runs its buildings down to the bottom edge, so the opaque pavement, kerb and road
    // have to come after it to cover them.
    c.fillRect(0, ground, w, kerb - ground, hell ? Rgba{70, 40, 40, 255} : Rgba{92, 88, 110, 255});
    for (int x = 0; x < w; x += static_cast<int>(160 * u)) {
        c.fillRect(x, ground, std::max(2, static_cast<int>(4 * u)), kerb - ground,
                   hell ? Rgba{50, 25, 25, 255} : Rgba{70, 66, 88, 255});
    }
    c.fillRect(0, ground, w, std::max(2, static_cast<int>(8 * u)), Rgba{0, 0, 0, 90});
    c.fillRect(0, kerb, w, static_cast<int>(18 * u),
               hell ? Rgba{110, 60, 50, 255} : Rgba{130, 126, 150, 255});
    c.fillRect(0, kerb + static_cast<int>(18 * u), w, h,
               hell ? Rgba{30, 16, 16, 255} : Rgba{36, 36, 46, 255});
    // A dash of 130 units in each 260 leaves gaps as long as the dashes.
    for (int x = 0; x < w; x += static_cast<int>(260 * u)) {
        c.fillRect(x, static_cast<int>(h * 0.94), static_cast<int>(130 * u),
                   static_cast<int>(10 * u), Rgba{230, 210, 120, 200});
    }
    // The lamps come last so that they stand in front of the buildings; their feet are set a
    // little below the ground line, on the pavement.
    for (double x : {0.12, 0.38, 0.62, 0.88}) {
        lampPost(c, w * x, ground + 10 * u, 420 * u,
                 hell ? Rgba{255, 120, 60, 255} : Rgba{255, 230, 150, 255});
    }
    return c;
}

} // namespace content
