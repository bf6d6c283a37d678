/*
 * Turns the recorded shapes into pixels on a CPU canvas, in the order they were added. Rectangles
 * that stay upright under the matrix are snapped to whole pixel bands; turned or skewed ones
 * become a convex quad with four separate line strokes. A stroke is first collected in a mask and
 * then blended in one pass, so a translucent stroke doesn't darken where its own parts overlap.
 * Pixel ranges in the masks are half-open: the start is included and the end is not.
 */
#include "engine/fx/vector_graphics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Forces the alpha byte to full, since the strength travels separately as the `alpha` argument of
// the canvas calls.
uint32_t opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

// Pixels of one stroke, so that overlapping parts of it are blended once.
class StrokeMask {
public:
    StrokeMask(const CpuCanvas& canvas, int x0, int y0, int x1, int y1)
        : x0_(std::max(x0, canvas.x0())), y0_(std::max(y0, canvas.y0())),
          x1_(std::min(x1, canvas.x1())), y1_(std::min(y1, canvas.y1())) {
        // A stroke wholly off the canvas leaves `marks_` empty. mark then has an empty range to
        // loop over and blend returns at once.
        if (x1_ > x0_ && y1_ > y0_) {
            marks_.assign(size_t(x1_ - x0_) * size_t(y1_ - y0_), 0);
        }
    }
    void mark(int px0, int py0, int px1, int py1) {
        px0 = std::max(px0, x0_);
        py0 = std::max(py0, y0_);
        px1 = std::min(px1, x1_);
        py1 = std::min(py1, y1_);
        for (int y = py0; y < py1; ++y) {
            for (int x = px0; x < px1; ++x) {
                marks_[size_t(y - y0_) * size_t(x1_ - x0_) + size_t(x - x0_)] = 1;
            }
        }
    }
    // With alpha 0.5, a pixel marked by two edges still gets 0.5 coverage; blending both edges
    // directly would give 0.75.
    void blend(CpuCanvas& canvas, uint32_t argb, double alpha) const {
        if (marks_.empty()) {
            return;
        }
        for (int y = y0_; y < y1_; ++y) {
            const uint8_t* row = marks_.data() + size_t(y - y0_) * size_t(x1_ - x0_);
            for (int x = x0_; x < x1_; ++x) {
                if (row[x - x0_]) {
                    canvas.blendPixel(x, y, argb, alpha);
                }
            }
        }
    }

private:
    int x0_, y0_, x1_, y1_;
    std::vector<uint8_t> marks_;
};

// Pixels a stroke of thickness t covers, at least one.
int strokePixels(double thickness, double scale) {
    // At scale 1, thickness 2.5 gives 3 pixels, and 0.4 rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(thickness * scale)));
}

// Liang–Barsky: trims the segment to the box; false when nothing is left.
bool clipSegment(Point& a, Point& b, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    // A negative `p` means the segment enters through this side and raises t0; a positive one
    // means it leaves and lowers t1. For x from -10 to 10 in a box 0..5, the left side gives t0 =
    // 0.5 and the right side t1 = 0.75, which is x 0 to 5.
    auto edge = [&](double p, double q) {
        // The segment runs parallel to this side, so it has no crossing and is kept only if it
        // lies on the inner side.
        if (p == 0) {
            return q >= 0;
        }
        double r = q / p;
        if (p < 0) {
            if (r > t1) {
                return false;
            }
            t0 = std::max(t0, r);
        } else {
            if (r < t0) {
                return false;
            }
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x - x0) || !edge(dx, x1 - a.x) || !edge(-dy, a.y - y0) ||
        !edge(dy, y1 - a.y)) {
        return false;
    }
    // Both results are computed from the old start, which the next line overwrites.
    Point start = a;
    a = {start.x + t0 * dx, start.y + t0 * dy};
    b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

} // namespace

void VectorGraphics::rasterise(CpuCanvas& canvas, const Matrix& matrix, double alpha) const {
    if (canvas.empty() || alpha <= 0) {
        return;
    }
    // Square root of the area factor: scaling by 2 in both directions gives 4 and so 2. The
    // absolute value lets mirrored matrices work too.
    const double scale = std::sqrt(std::abs(matrix.a * matrix.d - matrix.b * matrix.c));
    for (const Shape& s : shapes_) {
        if (s.isRect) {
            rasteriseRect(canvas, s, matrix, alpha);
        } else if (s.line) {
            rasteriseLine(canvas, matrix.apply(s.from), matrix.apply(s.to), *s.line, scale, alpha);
        }
    }
}

void VectorGraphics::rasteriseRect(CpuCanvas& canvas, const Shape& s, const Matrix& m,
                                   double alpha) const {
    const Rect& r = s.rect;
    if (m.b != 0 || m.c != 0) {
        // Turned or skewed: the fill is the transformed quad, the outline its four edges.
        std::array<Point, 4> c{m.apply(r.x, r.y), m.apply(r.right(), r.y),
                               m.apply(r.right(), r.bottom()), m.apply(r.x, r.bottom())};
        if (s.fill) {
            canvas.fillConvex(c, opaque(s.fill->rgb), s.fill->alpha * alpha);
        }
        if (s.line) {
            double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            for (size_t i = 0; i < 4; ++i) {
                rasteriseLine(canvas, c[i], c[(i + 1) % 4], *s.line, scale, alpha);
            }
        }
        return;
    }
    Point p0 = m.apply(r.x, r.y), p1 = m.apply(r.right(), r.bottom());
    // A negative scale swaps the corners, so they are sorted again.
    double X0 = std::min(p0.x, p1.x), X1 = std::max(p0.x, p1.x);
    double Y0 = std::min(p0.y, p1.y), Y1 = std::max(p0.y, p1.y);
    if (s.fill) {
        // Picks pixels by their centres: X0 = 1.2 gives ceil(0.7) = 1 and X1 = 3.6 gives ceil(3.1)
        // = 4, so pixels 1 to 3 with centres 1.5 to 3.5.
        canvas.fillPixels(int(std::ceil(X0 - 0.5)), int(std::ceil(Y0 - 0.5)),
                          int(std::ceil(X1 - 0.5)), int(std::ceil(Y1 - 0.5)), opaque(s.fill->rgb),
                          s.fill->alpha * alpha);
    }
    if (!s.line) {
        return;
    }
    // All four edges share one width taken from the mean of both scales: thickness 2 under scales
    // 1 and 3 gives 4 pixels.
    const int n = strokePixels(s.line->thickness, (std::abs(m.a) + std::abs(m.d)) / 2);
    // Pixels the band reaches back before the edge's pixel: 0 for n of 1 or 2, 1 for 3 or 4.
    const int back = (n - 1) / 2;
    // The band of each edge starts at the pixel the edge falls in.
    auto band = [&](double edge) {
        double start = std::floor(edge) - back;
        // Converting a double outside the range of int is undefined, so the value is limited
        // first.
        return int(std::clamp(start, -1e9, 1e9));
    };
    int lx = band(X0), rx = band(X1), ty = band(Y0), by = band(Y1);
    StrokeMask mask(canvas, lx, ty, rx + n, by + n);
    mask.mark(lx, ty, rx + n, ty + n);
    mask.mark(lx, by, rx + n, by + n);
    mask.mark(lx, ty, lx + n, by + n);
    mask.mark(rx, ty, rx + n, by + n);
    mask.blend(canvas, opaque(s.line->rgb), s.line->alpha * alpha);
}

void VectorGraphics::rasteriseLine(CpuCanvas& canvas, Point a, Point b, const Line& line,
                                   double scale, double alpha) const {
    const int n = strokePixels(line.thickness, scale);
    const int back = (n - 1) / 2;
    // Clipping bounds the number of steps below and keeps the coordinates within int. The box is
    // wider than the canvas by the stroke, so a thick line running just outside still shows its
    // inner side.
    if (!clipSegment(a, b, canvas.x0() - n - 1.0, canvas.y0() - n - 1.0, canvas.x1() + n + 1.0,
                     canvas.y1() + n + 1.0)) {
        return;
    }
    int x = int(std::floor(a.x)), y = int(std::floor(a.y));
    const int xEnd = int(std::floor(b.x)), yEnd = int(std::floor(b.y));
    StrokeMask mask(canvas, std::min(x, xEnd) - back, std::min(y, yEnd) - back,
                    std::max(x, xEnd) - back + n, std::max(y, yEnd) - back + n);
    // Bresenham over pixel positions, both ends included.
    const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
    const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    int err = dx + dy;
    while (true) {
        mask.mark(x - back, y - back, x - back + n, y - back + n);
        // Tested after marking, so a segment that starts and ends in the same pixel still leaves
        // one square.
        if (x == xEnd && y == yEnd) {
            break;
        }
        // Both tests use the same `e2`, so one round can step in x and y together. From (0,0) to
        // (2,1) the positions are (0,0), (1,1), (2,1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    mask.blend(canvas, opaque(line.rgb), line.alpha * alpha);
}

} // namespace engine
