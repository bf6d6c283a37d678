/*
 * Measures where a transformed quad lands on its target: its corners, its bounding box, its area
 * inside a rectangle, and whether it covers a rectangle entirely. Everything starts from
 * quadCorners, which maps the source rectangle's corners through the quad's matrix. Because the
 * matrix is affine, the result is a parallelogram and so convex, which both the clipping and the
 * coverage test depend on.
 */
#include "engine/gfx/quad_area.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Eight points are enough: a convex shape gains at most one point per clipped side, so four
// corners cut by four sides give at most 4 + 4.
struct Polygon {
    Point p[8];
    int n = 0;
};

// One side of Sutherland-Hodgman: keeps the part where `inside` holds.
template <typename Inside, typename Cross>
Polygon clipSide(const Polygon& in, Inside inside, Cross cross) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Point& a = in.p[i];
        const Point& b = in.p[(i + 1) % in.n];
        bool ia = inside(a), ib = inside(b);
        if (ia) {
            out.p[out.n++] = a;
        }
        // The edge crosses the side, so the crossing point is added in walking order. Cutting off
        // one corner of a quad keeps three points and adds two.
        if (ia != ib) {
            out.p[out.n++] = cross(a, b);
        }
    }
    return out;
}

Point onX(const Point& a, const Point& b, double x) {
    // The divisor is not zero, because this is called only when a and b lie on different sides of
    // x. From (-2, 0) to (6, 4) at x = 0, t is 0.25 and y is 1.
    double t = (x - a.x) / (b.x - a.x);
    return {x, a.y + (b.y - a.y) * t};
}

Point onY(const Point& a, const Point& b, double y) {
    double t = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, y};
}

} // namespace

QuadCorners quadCorners(const Quad& q) {
    double w = q.source.width, h = q.source.height;
    const Matrix& m = q.matrix;
    return {{m.apply(0, 0), m.apply(w, 0), m.apply(w, h), m.apply(0, h)}};
}

Rect quadBounds(const Quad& q) {
    QuadCorners c = quadCorners(q);
    double x0 = c.p[0].x, x1 = x0, y0 = c.p[0].y, y1 = y0;
    for (const Point& p : c.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double clippedArea(const Quad& q, const Rect& clip) {
    const Matrix& m = q.matrix;
    // Without rotation or skew the bounding box is the quad itself, so a plain rectangle
    // intersection is exact and the polygon clipping is not needed.
    if (m.b == 0 && m.c == 0) {
        Rect r = quadBounds(q);
        double w = std::min(r.right(), clip.right()) - std::max(r.x, clip.x);
        double h = std::min(r.bottom(), clip.bottom()) - std::max(r.y, clip.y);
        // Both sides are tested, since two negative ones would multiply to a positive area.
        return w > 0 && h > 0 ? w * h : 0;
    }
    QuadCorners c = quadCorners(q);
    Polygon poly;
    for (const Point& p : c.p) {
        poly.p[poly.n++] = p;
    }
    double x0 = clip.x, x1 = clip.right(), y0 = clip.y, y1 = clip.bottom();
    poly = clipSide(
        poly, [&](const Point& p) { return p.x >= x0; },
        [&](const Point& a, const Point& b) { return onX(a, b, x0); });
    poly = clipSide(
        poly, [&](const Point& p) { return p.x <= x1; },
        [&](const Point& a, const Point& b) { return onX(a, b, x1); });
    poly = clipSide(
        poly, [&](const Point& p) { return p.y >= y0; },
        [&](const Point& a, const Point& b) { return onY(a, b, y0); });
    poly = clipSide(
        poly, [&](const Point& p) { return p.y <= y1; },
        [&](const Point& a, const Point& b) { return onY(a, b, y1); });
    double twice = 0;
    for (int i = 0; i < poly.n; ++i) {
        const Point& a = poly.p[i];
        const Point& b = poly.p[(i + 1) % poly.n];
        // The shoelace sum gives twice the signed area: (0, 0), (4, 0), (0, 3) sum to 12, an area
        // of 6. Mirrored quads sum to a negative value, hence the abs below.
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5;
}

bool quadCovers(const Quad& q, const Rect& area) {
    QuadCorners c = quadCorners(q);
    // Every corner of the area on the inner side of each edge (either winding).
    double sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& a = c.p[i];
        const Point& b = c.p[(i + 1) % 4];
        double ex = b.x - a.x, ey = b.y - a.y;
        const Point corners[4] = {{area.x, area.y},
                                  {area.right(), area.y},
                                  {area.right(), area.bottom()},
                                  {area.x, area.bottom()}};
        for (const Point& p : corners) {
            // The sign tells on which side of the edge the point lies; zero means on its line,
            // which counts as covered.
            double cross = ex * (p.y - a.y) - ey * (p.x - a.x);
            if (cross == 0) {
                continue;
            }
            // The first nonzero result fixes the winding, and every later one must agree.
            if (sign == 0) {
                sign = cross > 0 ? 1 : -1;
            } else if ((cross > 0) != (sign > 0)) {
                return false;
            }
        }
    }
    // With sign still 0 no edge told the sides apart, as for a quad shrunk to a single point; it
    // then covers only an area without width or height.
    return sign != 0 || area.width <= 0 || area.height <= 0;
}

} // namespace engine
