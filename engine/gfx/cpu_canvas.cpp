/*
 * Composites plain colours and images into an RGBA image in software. The constructor turns the
 * clip into a box of whole pixels; the fill and image methods cut their loops to that box, pick
 * the pixels whose centres are covered and hand them to blendPixel. There the colour transform and
 * the alpha factor act on straight colours, compose mixes them premultiplied, and the result is
 * divided by its alpha again before it is stored.
 */
#include "engine/gfx/cpu_canvas.hpp"

#include "engine/gfx/image.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Premultiplied {
    double r, g, b, a;
};

Premultiplied premultiply(double r, double g, double b, double a) {
    return {r * a, g * a, b * a, a};
}

// Takes and returns premultiplied colours in 0..1. In Normal mode, half-transparent red (0.5, 0,
// 0, 0.5) over opaque blue (0, 0, 1, 1) gives (0.5, 0, 0.5, 1).
Premultiplied compose(const Premultiplied& s, const Premultiplied& d, BlendMode mode) {
    switch (mode) {
    case BlendMode::Add:
        return {std::min(1.0, s.r + d.r), std::min(1.0, s.g + d.g), std::min(1.0, s.b + d.b),
                std::min(1.0, s.a + d.a)};
    case BlendMode::Multiply: {
        // The last two terms keep each colour where the other is transparent: over an empty pixel
        // (dc and d.a are 0) the result is sc, and with both opaque it is sc * dc.
        auto mix = [&](double sc, double dc) { return sc * dc + sc * (1 - d.a) + dc * (1 - s.a); };
        return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), s.a + d.a * (1 - s.a)};
    }
    case BlendMode::Screen:
        return {s.r + d.r - s.r * d.r, s.g + d.g - s.g * d.g, s.b + d.b - s.b * d.b,
                s.a + d.a * (1 - s.a)};
    case BlendMode::Normal:
    default:
        return {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a),
                s.a + d.a * (1 - s.a)};
    }
}

// 0..1, with NaN as 0: transforms and alphas come from display objects' fields.
double unit(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

uint8_t toByte(double v) {
    return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

} // namespace

CpuCanvas::CpuCanvas(Image& target, const std::optional<Rect>& clip,
                     const ColorTransform& transform, BlendMode blend)
    : image_(target), x0_(0), y0_(0), x1_(target.width()), y1_(target.height()),
      transform_(transform), plainTransform_(transform.isIdentity()), blend_(blend) {
    if (clip) {
        // A pixel belongs to the clip when its centre does, with the left and top edges included
        // and the right and bottom ones not. A clip from 0.5 to 2.5 gives ceil(0) = 0 and ceil(2)
        // = 2, so pixels 0 and 1; a clip starting at 2.5 begins at pixel 2, so touching clips
        // share none.
        x0_ = std::max(x0_, toPixel(std::ceil(clip->x - 0.5)));
        y0_ = std::max(y0_, toPixel(std::ceil(clip->y - 0.5)));
        x1_ = std::min(x1_, toPixel(std::ceil(clip->right() - 0.5)));
        y1_ = std::min(y1_, toPixel(std::ceil(clip->bottom() - 0.5)));
    }
}

void CpuCanvas::blendPixel(int x, int y, uint32_t argb, double alpha) {
    if (x < x0_ || y < y0_ || x >= x1_ || y >= y1_) {
        return;
    }
    double a = ((argb >> 24) & 0xFF) / 255.0, r = ((argb >> 16) & 0xFF) / 255.0;
    double g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    if (!plainTransform_) {
        const ColorTransform& t = transform_;
        r = unit(r * t.redMultiplier + t.redOffset / 255.0);
        g = unit(g * t.greenMultiplier + t.greenOffset / 255.0);
        b = unit(b * t.blueMultiplier + t.blueOffset / 255.0);
        a = unit(a * t.alphaMultiplier + t.alphaOffset / 255.0);
    }
    // The caller's factor comes after the transform, so an alpha offset cannot bring back a pixel
    // that was faded to 0.
    a *= unit(alpha);
    // Normal mode would leave the pixel as it is. The other modes go on, and a target pixel that
    // is fully transparent then ends as four zero bytes.
    if (a <= 0 && blend_ == BlendMode::Normal) {
        return;
    }
    uint8_t* p = image_.pixels().data() + (size_t(y) * size_t(image_.width()) + size_t(x)) * 4;
    Premultiplied d = premultiply(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0);
    Premultiplied out = compose(premultiply(r, g, b, a), d, blend_);
    // With no alpha left there is no straight colour to recover, and the divisions below would be
    // by zero.
    if (out.a <= 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        return;
    }
    p[0] = toByte(out.r / out.a);
    p[1] = toByte(out.g / out.a);
    p[2] = toByte(out.b / out.a);
    p[3] = toByte(out.a);
}

// Cutting the box to the clip first bounds the loops for huge rectangles; a reversed box or one
// outside the clip runs no loop at all.
void CpuCanvas::fillPixels(int fx0, int fy0, int fx1, int fy1, uint32_t argb, double alpha) {
    fx0 = std::max(fx0, x0_);
    fy0 = std::max(fy0, y0_);
    fx1 = std::min(fx1, x1_);
    fy1 = std::min(fy1, y1_);
    for (int y = fy0; y < fy1; ++y) {
        for (int x = fx0; x < fx1; ++x) {
            blendPixel(x, y, argb, alpha);
        }
    }
}

void CpuCanvas::fillConvex(const std::array<Point, 4>& c, uint32_t argb, double alpha) {
    double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Point& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Written with ! so that NaN bounds return here too, as does a shape without width or height.
    if (!(maxX > minX) || !(maxY > minY)) {
        return;
    }
    int px0 = std::max(x0_, toPixel(std::floor(minX))),
        px1 = std::min(x1_, toPixel(std::ceil(maxX)));
    int py0 = std::max(y0_, toPixel(std::floor(minY))),
        py1 = std::min(y1_, toPixel(std::ceil(maxY)));
    // Inside when on the same side of every edge as the polygon's winding says.
    double area = 0;
    // Sums to twice the signed area, whose sign is the winding. Corners (0,0), (4,0), (4,2), (0,2)
    // give 0 + 8 + 8 + 0 = 16, so inside points have positive cross products.
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    double sign = area >= 0 ? 1 : -1;
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            double cx = x + 0.5, cy = y + 0.5;
            bool inside = true;
            for (size_t i = 0; i < 4 && inside; ++i) {
                const Point& a = c[i];
                const Point& b = c[(i + 1) % 4];
                double cross = (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
                // Half-open edges, so shared edges of neighbours are filled once.
                inside =
                    cross * sign > 0 || (cross == 0 && (b.y > a.y || (b.y == a.y && b.x < a.x)));
            }
            if (inside) {
                blendPixel(x, y, argb, alpha);
            }
        }
    }
}

void CpuCanvas::drawImage(const Image& image, const Matrix& matrix, double alpha,
                          const std::optional<Rect>& source) {
    const double det = matrix.a * matrix.d - matrix.b * matrix.c;
    if (image.empty() || det == 0 || !std::isfinite(det)) {
        return;
    }
    Rect part = source.value_or(Rect{0, 0, double(image.width()), double(image.height())});
    const double sx0 = std::max(0.0, part.x), sy0 = std::max(0.0, part.y);
    const double sx1 = std::min(double(image.width()), part.right());
    const double sy1 = std::min(double(image.height()), part.bottom());
    if (!(sx1 > sx0 && sy1 > sy0)) {
        return;
    }
    std::array<Point, 4> corners{matrix.apply(sx0, sy0), matrix.apply(sx1, sy0),
                                 matrix.apply(sx1, sy1), matrix.apply(sx0, sy1)};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int px0 = std::max(x0_, toPixel(std::floor(minX))),
        px1 = std::min(x1_, toPixel(std::ceil(maxX)));
    int py0 = std::max(y0_, toPixel(std::floor(minY))),
        py1 = std::min(y1_, toPixel(std::ceil(maxY)));
    Matrix inverse = matrix.inverted();
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            Point t = inverse.apply(x + 0.5, y + 0.5);
            // The half-open bounds keep the floored texel inside the part, which was cut to the
            // image above.
            if (!(t.x >= sx0 && t.x < sx1 && t.y >= sy0 && t.y < sy1)) {
                continue;
            }
            int tx = toPixel(std::floor(t.x)), ty = toPixel(std::floor(t.y));
            blendPixel(x, y, image.getPixel32(tx, ty), alpha);
        }
    }
}

} // namespace engine
