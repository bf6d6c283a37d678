/*
 * Composites part of an image onto a bitmap by inverse mapping: it bounds the transformed source
 * in target pixels, then maps each pixel centre in that box back to the source and blends the
 * texel found there. Going backwards leaves no holes when the matrix enlarges or rotates. Empty or
 * degenerate input returns before editImage() is called.
 */
#include "engine/text/field_raster.hpp"

#include "engine/gfx/bitmap_data.hpp"

#include <algorithm>
#include <cmath>

namespace engine::text {

void drawImageOver(BitmapData& target, const Image& image, const Rect& source, const Matrix& matrix,
                   double alpha) {
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0;
    const double det = matrix.a * matrix.d - matrix.b * matrix.c;
    if (alpha <= 0 || source.width <= 0 || source.height <= 0 || !std::isfinite(det) || det == 0 ||
        target.width() <= 0 || target.height() <= 0) {
        return;
    }
    // The target pixels the transformed source can touch.
    const Point corners[4] = {
        matrix.apply(source.x, source.y), matrix.apply(source.right(), source.y),
        matrix.apply(source.x, source.bottom()), matrix.apply(source.right(), source.bottom())};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A NaN or infinity in one of the bounds makes the sum non-finite, so a single test covers all
    // four.
    if (!std::isfinite(minX + maxX + minY + maxY)) {
        return;
    }
    const int x0 = int(std::max(0.0, std::floor(minX)));
    const int y0 = int(std::max(0.0, std::floor(minY)));
    const int x1 = int(std::min(double(target.width()), std::ceil(maxX)));
    const int y1 = int(std::min(double(target.height()), std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const Matrix inverse = matrix.inverted();
    const bool opaqueTarget = !target.transparent();
    Image& out = target.editImage();
    const uint8_t* in = image.pixels().data();
    uint8_t* dst = out.pixels().data();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The centre is mapped, not the corner: under an identity matrix pixel 3 samples 3.5,
            // which floors to texel 3.
            const Point s = inverse.apply(x + 0.5, y + 0.5);
            const double sx = std::floor(s.x), sy = std::floor(s.y);
            // The box around a rotated source also holds pixels outside it, and the source
            // rectangle may reach past the image.
            if (!source.contains(sx, sy) || sx >= image.width() || sy >= image.height() || sx < 0 ||
                sy < 0) {
                continue;
            }
            const uint8_t* p = in + (size_t(sy) * size_t(image.width()) + size_t(sx)) * 4;
            const double sa = p[3] / 255.0 * alpha;
            if (sa <= 0) {
                continue;
            }
            uint8_t* d = dst + (size_t(y) * size_t(out.width()) + size_t(x)) * 4;
            const double da = opaqueTarget ? 1.0 : d[3] / 255.0;
            const double oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                // Straight alpha needs the division by oa. Colour 200 at sa 0.5 over an opaque 100
                // gives (100 + 50) / 1 = 150.
                const double v = (p[c] * sa + d[c] * da * (1 - sa)) / oa;
                d[c] = uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
            }
            d[3] = opaqueTarget ? 255 : uint8_t(std::lround(oa * 255));
        }
    }
}

} // namespace engine::text
