/*
 * Paints the layers that backdrops are built from: skies, buildings, hills, plants, lamps, crowds
 * and fire. The functions draw straight onto the caller's canvas and keep no state, so the order
 * of calls decides what covers what. Those with a seed start their own generator from it, and the
 * animated ones take the frame number apart from the seed, so that the layout holds still while
 * the motion changes.
 */
#include "art/scenes.hpp"

#include "art/shapes.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <cmath>

namespace content {

// A negative y1 means the canvas's bottom. Rows are placed by their distance from y0, even if y0
// lies above the canvas, so clipping does not shift the colours.
void skyGradient(Canvas& c, Rgba top, Rgba bottom, int y0, int y1) {
    if (y1 < 0) {
        y1 = c.height();
    }
    for (int y = std::max(0, y0); y < std::min(c.height(), y1); ++y) {
        // Dividing by one less than the row count lets the last row reach the bottom colour: for
        // rows 0 to 100, row 50 gives 0.5 and row 100 gives 1. A single row takes the top colour,
        // which avoids dividing by zero.
        double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0;
        Rgba col = mix(top, bottom, t);
        for (int x = 0; x < c.width(); ++x) {
            c.blend(x, y, col);
        }
    }
}

void starField(Canvas& c, int count, int maxY, std::uint64_t seed, Rgba colour) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.unit() * c.width(), y = rng.unit() * maxY;
        // Stars grow with canvases wider than 1280, so at 2560 the random part doubles; narrower
        // ones keep the base size.
        double r = 0.6 + rng.unit() * 1.6 * std::max(1.0, c.width() / 1280.0);
        c.fillCircle(x, y, r, colour.withAlpha(static_cast<std::uint8_t>(120 + rng.range(0, 135))));
    }
}

void skyline(Canvas& c, int baseY, int minH, int maxH, int minW, int maxW, Rgba colour, Rgba lit,
             std::uint64_t seed) {
    Rng rng(seed);
    // Starting at or left of the edge lets the first building be cut off, so the row does not seem
    // to begin there.
    int x = -rng.range(0, maxW);
    while (x < c.width()) {
        int bw = rng.range(minW, maxW), bh = rng.range(minH, maxH);
        int top = baseY - bh;
        // The body runs past baseY to the canvas's bottom, so whatever stands in front has to be
        // painted later.
        c.fillRect(x, top, bw, bh + (c.height() - baseY), colour);
        if (rng.chance(0.3)) {
            // A roof step or an antenna.
            c.fillRect(x + bw / 4, top - bh / 10, bw / 2, bh / 10 + 1, colour);
            c.fillRect(x + bw / 2 - 1, top - bh / 10 - bh / 6, std::max(2, bw / 30), bh / 6,
                       colour);
        }
        // A colour with alpha 0 leaves the windows out. Their random draws are skipped too, so the
        // same seed then gives other buildings after the first.
        if (lit.a > 0) {
            // Windows and gaps are equal here: a building 90 wide gets windows of 10, one every 20
            // pixels. Rows stop above baseY.
            int win = std::max(3, bw / 9), gap = std::max(2, win);
            for (int wy = top + gap; wy + win < baseY - gap; wy += win + gap) {
                for (int wx = x + gap; wx + win < x + bw - gap / 2; wx += win + gap) {
                    if (rng.chance(0.35)) {
                        c.fillRect(wx, wy, win, win + win / 3, lit);
                    }
                }
            }
        }
        // The step is at least the building's width, so the loop ends as long as minW is positive.
        x += bw + rng.range(0, std::max(1, minW / 3));
    }
}

void hills(Canvas& c, int crestY, int amplitude, int waves, Rgba colour, std::uint64_t seed) {
    Rng rng(seed);
    double phase = rng.unit() * 2 * kPi, phase2 = rng.unit() * 2 * kPi;
    for (int x = 0; x < c.width(); ++x) {
        double t = static_cast<double>(x) / c.width();
        // The two waves weigh 0.7 and 0.3, so the crest stays within amplitude of crestY: 100 with
        // amplitude 20 stays between 80 and 120. The second wave has another length and phase,
        // which makes the ridge uneven.
        double y = crestY + std::sin(t * waves * 2 * kPi + phase) * amplitude * 0.7 +
                   std::sin(t * waves * 5.3 + phase2) * amplitude * 0.3;
        for (int yy = std::max(0, static_cast<int>(y)); yy < c.height(); ++yy) {
            c.blend(x, yy, colour);
        }
    }
}

void sunburst(Canvas& c, double cx, double cy, int rays, Rgba colour) {
    double reach = std::hypot(c.width(), c.height());
    for (int i = 0; i < rays; ++i) {
        // Each ray fills half of its share of the circle: 24 rays start every 15 degrees and are
        // 7.5 degrees wide. Their length is the canvas diagonal.
        double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        c.fillPolygon({{cx, cy},
                       {cx + std::cos(a0) * reach, cy + std::sin(a0) * reach},
                       {cx + std::cos(a1) * reach, cy + std::sin(a1) * reach}},
                      colour);
    }
}

void cloud(Canvas& c, double cx, double cy, double size, Rgba colour) {
    fillEllipse(c, cx, cy, size, size * 0.32, colour);
    c.fillCircle(cx - size * 0.35, cy - size * 0.12, size * 0.32, colour);
    c.fillCircle(cx + size * 0.2, cy - size * 0.2, size * 0.4, colour);
}

// With a height of 100 the trunk is 45 tall and hidden at its top by the leaves, and the highest
// disc, centred 88 up with a radius of 16.8, rises slightly above the given height.
void tree(Canvas& c, double x, double baseY, double height, Rgba leaves, Rgba trunk) {
    double tw = height * 0.09;
    c.fillRect(static_cast<int>(x - tw / 2), static_cast<int>(baseY - height * 0.45),
               static_cast<int>(tw), static_cast<int>(height * 0.45), trunk);
    double r = height * 0.28;
    c.fillCircle(x, baseY - height * 0.7, r, leaves);
    c.fillCircle(x - r * 0.7, baseY - height * 0.55, r * 0.75, leaves.scaled(0.9));
    c.fillCircle(x + r * 0.7, baseY - height * 0.57, r * 0.8, leaves.scaled(0.85));
    c.fillCircle(x + r * 0.2, baseY - height * 0.88, r * 0.6, leaves.scaled(1.1));
}

// The lamp hangs to the right of x by 0.12 of the height: a post of 400 is 10 thick and its arm 48
// long. The glow is painted before the lamp head, so the head stays bright.
void lampPost(Canvas& c, double x, double baseY, double height, Rgba glow) {
    double pw = std::max(2.0, height * 0.025);
    Rgba metal{30, 30, 40, 255};
    c.fillRect(static_cast<int>(x - pw / 2), static_cast<int>(baseY - height), static_cast<int>(pw),
               static_cast<int>(height), metal);
    c.fillRect(static_cast<int>(x - pw * 2), static_cast<int>(baseY - pw * 3),
               static_cast<int>(pw * 4), static_cast<int>(pw * 3), metal);
    c.line(x, baseY - height, x + height * 0.12, baseY - height, pw, metal);
    radialGlow(c, x + height * 0.12, baseY - height + pw * 2, height * 0.3, glow.withAlpha(90));
    fillEllipse(c, x + height * 0.12, baseY - height + pw * 1.5, pw * 2.2, pw * 1.4, glow);
}

void crowd(Canvas& c, int baseY, int count, double height, Rgba base, std::uint64_t seed, int frame,
           int frames) {
    Rng rng(seed);
    const double spacing = static_cast<double>(c.width()) / count;
    // Half a sine per loop: with 8 frames it is 0 at frame 0, 1 at frame 4 and about 0.38 at frame
    // 7, so the jump falls back towards the ground before the loop restarts. One frame means
    // standing still.
    const double beat = frames > 1 ? std::sin(static_cast<double>(frame) / frames * kPi) : 0;
    for (int i = 0; i < count; ++i) {
        // Each person takes the same three random draws whatever the frame, so size, place and
        // colour stay put through the animation. A draw that depended on the beat would reshuffle
        // the crowd.
        double hh = height * (0.75 + rng.unit() * 0.25);
        double x = spacing * (i + 0.5) + (rng.unit() - 0.5) * spacing * 0.4;
        // Each third person jumps twice as high, 0.1 of their height instead of 0.05.
        double hop = beat * hh * (0.05 + 0.05 * (i % 3 == 0));
        double y = baseY - hop;
        Rgba col = mix(base, Rgba::fromHsv(rng.unit() * 360, 0.5, 0.7), 0.25);
        double bodyW = hh * 0.42, headR = hh * 0.14;
        Points body = {{x - bodyW / 2, y},
                       {x - bodyW * 0.42, y - hh * 0.55},
                       {x - bodyW * 0.2, y - hh * 0.68},
                       {x + bodyW * 0.2, y - hh * 0.68},
                       {x + bodyW * 0.42, y - hh * 0.55},
                       {x + bodyW / 2, y}};
        outlined(c, body, col, std::max(1.0, hh / 60));
        c.fillCircle(x, y - hh * 0.8, headR + std::max(1.0, hh / 60), ink());
        c.fillCircle(x, y - hh * 0.8, headR, mix(col, {255, 220, 190, 255}, 0.5));
        // With 8 frames this holds for frames 2 to 6, and half the crowd joins in.
        if (beat > 0.5 && i % 2 == 0) {
            // Arms up on the beat.
            c.line(x - bodyW * 0.35, y - hh * 0.62, x - bodyW * 0.55, y - hh * 1.0,
                   std::max(2.0, hh / 14), col);
            c.line(x + bodyW * 0.35, y - hh * 0.62, x + bodyW * 0.55, y - hh * 1.0,
                   std::max(2.0, hh / 14), col);
        }
    }
}

void flames(Canvas& c, int baseY, double height, Rgba colour, std::uint64_t seed, int frame) {
    Rng rng(seed);
    // Narrower tongues come with lower flames: width 1280 and height 120 give 21. The lower limits
    // keep the divisor above zero and at least 4 tongues on small canvases.
    int tongues = std::max(4, c.width() / static_cast<int>(std::max(8.0, height * 0.5)));
    double step = static_cast<double>(c.width()) / tongues;
    // One tongue more than there are steps, so that both edges of the canvas are covered.
    for (int i = 0; i <= tongues; ++i) {
        double x = i * step + (rng.unit() - 0.5) * step * 0.5;
        // The frame changes nothing but this factor, which varies the height by up to 15 percent;
        // adding i keeps neighbours out of step.
        double hh = height * (0.5 + rng.unit() * 0.5) * (1 + 0.15 * std::sin(frame * 1.7 + i));
        double half = step * 0.6;
        Points tongue = {{x - half, static_cast<double>(baseY)},
                         {x - half * 0.3, baseY - hh * 0.6},
                         {x + (rng.unit() - 0.5) * half, baseY - hh},
                         {x + half * 0.35, baseY - hh * 0.55},
                         {x + half, static_cast<double>(baseY)}};
        c.fillPolygon(tongue, colour);
        // A paler core at the tongue's foot, 0.55 of its height and with the same alpha.
        c.fillPolygon(
            transformed({{-half * 0.5, 0}, {0, -hh * 0.55}, {half * 0.5, 0}}, x, baseY, 1.0),
            mix(colour, {255, 230, 120, colour.a}, 0.6));
    }
}

// x + y is constant along a diagonal, so the bands slant: spacing 20 and width 8 paint sums 0 to 7
// and skip 8 to 19. spacing must not be zero.
void stripes(Canvas& c, int spacing, int width, Rgba colour) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if ((x + y) % spacing < width) {
                c.blend(x, y, colour);
            }
        }
    }
}

} // namespace content
