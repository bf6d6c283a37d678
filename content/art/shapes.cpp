/*
 * Paints the building blocks of the pictures onto a Canvas: soft fills and glows, outlined
 * polygons, fitted lettering and whole-picture tints. The shape builders return plain point lists
 * in picture coordinates, with y growing downwards, and outlined or strokePath turn such a list
 * into pixels. wordArt measures and renders through the text code, then recolours the result pixel
 * by pixel. The functions here keep no state of their own, so the order of calls only decides what
 * ends up on top.
 */
#include "art/shapes.hpp"

#include "art/text.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Rounds to nearest and clamps, because a bare cast would wrap: 256 would come out as 0, where
// this gives 255.
std::uint8_t byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

} // namespace

// Interpolates all four channels, alpha included, with t held to 0..1. For example 200 to 100 at t
// = 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {byte(a.r + (b.r - a.r) * t), byte(a.g + (b.g - a.g) * t), byte(a.b + (b.b - a.b) * t),
            byte(a.a + (b.a - a.a) * t)};
}

Rgba ink() {
    return {22, 16, 30, 255};
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba colour) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = std::max(0, y0); y <= std::min(c.height() - 1, y1); ++y) {
        double dy = (y + 0.5 - cy) / ry;
        // The row range was rounded outwards, so a first or last row can have its centre outside
        // the ellipse; it must be skipped to keep the square root real.
        if (dy * dy > 1) {
            continue;
        }
        double half = rx * std::sqrt(1 - dy * dy);
        // A pixel is filled when its centre lies inside the span, and x1 is exclusive. With cx =
        // 10 and half = 3 this gives x0 = 7 and x1 = 13, so six pixels.
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x1 = static_cast<int>(std::ceil(cx + half - 0.5));
        for (int x = std::max(0, x0); x < std::min(c.width(), x1); ++x) {
            c.blend(x, y, colour);
        }
    }
}

void radialGlow(Canvas& c, double cx, double cy, double radius, Rgba centre) {
    int x0 = std::max(0, static_cast<int>(cx - radius)),
        x1 = std::min(c.width(), static_cast<int>(cx + radius) + 1);
    int y0 = std::max(0, static_cast<int>(cy - radius)),
        y1 = std::min(c.height(), static_cast<int>(cy + radius) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d < 1) {
                // The falloff is squared, so halfway to the radius an alpha of 200 has already
                // dropped to 50.
                double f = (1 - d) * (1 - d);
                c.blend(x, y, centre.withAlpha(byte(centre.a * f)));
            }
        }
    }
}

void vignette(Canvas& c, Rgba edge, double clearShare) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            // Distance is scaled to the picture, so a corner is at 1 and the middle of a side at
            // about 0.71, whatever the aspect ratio.
            double d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
            // clearShare must stay below 1, as the rest of the range is the divisor. With 0.5, the
            // middle of a side gets t of about 0.41 and, after squaring, about 17% of the edge's
            // alpha.
            double t = std::clamp((d - clearShare) / (1 - clearShare), 0.0, 1.0);
            if (t > 0) {
                c.blend(x, y, edge.withAlpha(byte(edge.a * t * t)));
            }
        }
    }
}

// Draws n segments for a closed path and n - 1 for an open one, then a disc on each point to fill
// the notches at the joints and round the ends. Segments and discs overlap, so a translucent
// colour gets denser there; outlined avoids this by stroking in an opaque colour.
void strokePath(Canvas& c, const Points& path, double width, Rgba colour, bool closed) {
    if (path.empty()) {
        return;
    }
    std::size_t n = path.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const auto& a = path[i];
        const auto& b = path[(i + 1) % n];
        c.line(a.first, a.second, b.first, b.second, width, colour);
    }
    for (const auto& p : path) {
        c.fillCircle(p.first, p.second, width / 2, colour);
    }
}

void outlined(Canvas& c, const Points& shape, Rgba fill, double width, Rgba outline) {
    if (shape.size() < 3) {
        return;
    }
    if (width > 0) {
        double minX = shape[0].first, maxX = minX, minY = shape[0].second, maxY = minY;
        for (const auto& [x, y] : shape) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // The scratch layer covers the bounds plus the outline and a spare pixel. For x from 10 to
        // 20 and width 2, ox is 7 and ew is 17, which reaches 24 while the outline ends at 22.
        const int ox = static_cast<int>(std::floor(minX - width - 1));
        const int oy = static_cast<int>(std::floor(minY - width - 1));
        const int ew = static_cast<int>(maxX - minX + 2 * width) + 3;
        const int eh = static_cast<int>(maxY - minY + 2 * width) + 3;
        // Drawn on a scratch layer first so a translucent outline does not pile up at joints.
        Canvas edge(ew, eh);
        Points local;
        local.reserve(shape.size());
        for (const auto& [x, y] : shape) {
            local.emplace_back(x - ox, y - oy);
        }
        // A stroke is centred on the path, so it takes twice the width to show the full width
        // outside; the inner half ends up under the fill.
        strokePath(edge, local, width * 2, outline.withAlpha(255), true);
        edge.fillPolygon(local, outline.withAlpha(255));
        if (outline.a != 255) {
            // The alpha is applied once to the finished layer, which makes stroke, joints and
            // interior equally translucent.
            fade(edge, outline.a / 255.0);
        }
        c.draw(edge, ox, oy);
    }
    c.fillPolygon(shape, fill);
}

Points heartShape(double cx, double cy, double size) {
    Points p;
    for (int i = 0; i < 48; ++i) {
        double t = 2 * kPi * i / 48;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from about -17 to 12 in y, so adding 2.5 centres it on cy. The minus sign
        // turns it over for a y axis that points down: the tip at y = -17 lands about 0.43 * size
        // below cy.
        p.emplace_back(cx + x / 34 * size, cy - (y + 2.5) / 34 * size);
    }
    return p;
}

Points spadeShape(double cx, double cy, double size) {
    // An upside-down heart with a stem.
    Points p;
    for (int i = 0; i < 40; ++i) {
        double t = 2 * kPi * i / 40;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.emplace_back(cx + x / 40 * size, cy + (y - 2) / 40 * size - size * 0.08);
    }
    return p;
}

Points starShape(double cx, double cy, double outer, double inner, int points, double turn) {
    Points p;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner radius, so 5 points make 10 vertices 36
        // degrees apart. A positive turn, in degrees, goes clockwise on the picture.
        double a = kPi * i / points - kPi / 2 + turn * kPi / 180;
        double r = i % 2 ? inner : outer;
        p.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return p;
}

Points arrowShape(double cx, double cy, double size, double degrees) {
    // A chunky note arrow pointing right, then turned.
    const Points shape = {{0.5, 0.0},   {0.02, -0.46}, {-0.08, -0.36}, {0.12, -0.14}, {-0.5, -0.14},
                          {-0.5, 0.14}, {0.12, 0.14},  {-0.08, 0.36},  {0.02, 0.46}};
    return transformed(shape, cx, cy, size, degrees);
}

Points circleShape(double cx, double cy, double r, int segments) {
    Points p;
    for (int i = 0; i < segments; ++i) {
        double a = 2 * kPi * i / segments;
        p.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return p;
}

Points transformed(const Points& shape, double cx, double cy, double scale, double degrees) {
    double rad = degrees * kPi / 180;
    double cs = std::cos(rad), sn = std::sin(rad);
    Points out;
    out.reserve(shape.size());
    for (const auto& [x, y] : shape) {
        // Rotates about the shape's own origin, then scales and moves it, so shapes should be
        // defined around (0, 0). At 90 degrees the arrow's tip (0.5, 0) becomes (0, 0.5) and
        // points down.
        out.emplace_back(cx + (x * cs - y * sn) * scale, cy + (x * sn + y * cs) * scale);
    }
    return out;
}

void wordArt(Canvas& c, const std::string& text, int x, int y, int w, int h,
             const WordStyle& style) {
    TextStyle t;
    t.font = style.font ? style.font : &labelFont();
    t.colour = {255, 255, 255, 255};
    t.outline = {0, 0, 0, 255};
    // Largest size whose line fits the box.
    int lo = 6, hi = std::max(7, h * 2);
    while (lo < hi) {
        // Rounding up is what ends the search: with lo = 6 and hi = 7, rounding down would try 6
        // and leave lo unchanged forever. Size 6 itself is the floor and is used even if it does
        // not fit.
        int mid = (lo + hi + 1) / 2;
        t.size = mid;
        t.outlineWidth = style.outlineWidth > 0 ? style.outlineWidth : std::max(1, mid / 11);
        auto [tw, th] = measureText(text, t);
        // Only 80% of the line height has to fit, because the empty line space is trimmed off
        // below.
        if (tw <= w && th * 0.8 <= h) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    t.size = lo;
    t.outlineWidth = style.outlineWidth > 0 ? style.outlineWidth : std::max(1, lo / 11);
    Canvas glyphs = renderText(text, t);
    // Trim the font's empty line space so the word sits in the middle of the box.
    int top = glyphs.height(), bottom = -1;
    for (int yy = 0; yy < glyphs.height(); ++yy) {
        for (int xx = 0; xx < glyphs.width(); ++xx) {
            if (glyphs.get(xx, yy).a > 0) {
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
                break;
            }
        }
    }
    if (bottom < 0) {
        return;
    }
    const int inkH = bottom - top + 1;
    const int ox = x + (w - glyphs.width()) / 2;
    // Subtracting top cancels the trimmed rows. With h = 40 and ink in rows 8 to 31, inkH is 24
    // and oy equals y, so the ink starts 8 pixels into the box.
    const int oy = y + (h - inkH) / 2 - top;
    const int shadow = style.shadow ? std::max(1, t.size / 14) : 0;
    // The whole shadow goes down in the first pass, so one letter's shadow cannot darken the
    // letter next to it.
    for (int pass = style.shadow ? 0 : 1; pass < 2; ++pass) {
        for (int yy = top; yy <= bottom; ++yy) {
            double g = inkH > 1 ? static_cast<double>(yy - top) / (inkH - 1) : 0;
            Rgba fill = mix(style.top, style.bottom, g);
            for (int xx = 0; xx < glyphs.width(); ++xx) {
                Rgba p = glyphs.get(xx, yy);
                if (p.a == 0) {
                    continue;
                }
                if (pass == 0) {
                    c.blend(ox + xx + shadow, oy + yy + shadow, Rgba{0, 0, 0, byte(p.a * 0.55)});
                } else {
                    // The text was rendered white on a black outline, so the red channel tells how
                    // much of a pixel is fill (255) and how much is outline (0).
                    Rgba col = mix(style.outline, fill, p.r / 255.0);
                    c.blend(ox + xx, oy + yy, col.withAlpha(byte(p.a * col.a / 255.0)));
                }
            }
        }
    }
}

Canvas greyscale(const Canvas& src, double brightness) {
    Canvas out = src;
    auto& px = out.pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // The weights add up to 1, so white stays white at brightness 1; brighter results clamp at
        // 255. Alpha is left alone.
        double l = (px[i] * 0.3 + px[i + 1] * 0.59 + px[i + 2] * 0.11) * brightness;
        px[i] = px[i + 1] = px[i + 2] = byte(l);
    }
    return out;
}

void fade(Canvas& c, double factor) {
    auto& px = c.pixels();
    // Pixels are four bytes each with alpha last, hence the start at 3.
    for (std::size_t i = 3; i < px.size(); i += 4) {
        px[i] = byte(px[i] * factor);
    }
}

} // namespace content
