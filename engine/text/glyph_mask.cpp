/*
 * Merges one coverage mask into another at a whole or fractional position. stampOver splits the
 * position into whole and fractional parts and picks a direct loop or a bilinear one. Both clip to
 * dst and combine through over(), so coverage never drops or passes 255.
 */
#include "engine/text/glyph_mask.hpp"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// a over b for coverages 0..255; (t + (t >> 8)) >> 8 is t / 255 rounded, without a division,
// so the loops vectorise.
inline uint8_t over(uint32_t a, uint32_t b) {
    // For a = b = 128, t is 16384 and the shifted term is 64, giving 192.
    uint32_t t = (255 - a) * b + 128;
    return uint8_t(a + ((t + (t >> 8)) >> 8));
}

void stampWhole(CoverageMask& dst, const CoverageMask& src, int ox, int oy) {
    int y0 = std::max(0, oy);
    int y1 = std::min(dst.height, oy + src.height);
    int x0 = std::max(0, ox);
    int x1 = std::min(dst.width, ox + src.width);
    // With ox = -3 the columns start at x = 0 and read src column 3, so what lies left of dst is
    // cut.
    for (int y = y0; y < y1; ++y) {
        const uint8_t* s = &src.values[size_t(y - oy) * size_t(src.width)];
        uint8_t* d = &dst.values[size_t(y) * size_t(dst.width)];
        for (int x = x0; x < x1; ++x) {
            d[x] = over(d[x], s[x - ox]);
        }
    }
}

void stampBilinear(CoverageMask& dst, const CoverageMask& src, int ix, int iy, double fx,
                   double fy) {
    // Weights in 1/65536 so the sum of the four is exact.
    const int wx = int(std::lround(fx * 256));
    const int wy = int(std::lround(fy * 256));
    // Shifting right by fx mixes each texel with its left neighbour, hence sx - 1 below. For fx =
    // 0.25 and fy = 0, w00 is 49152, w10 is 16384 and the rest are 0.
    const int w00 = (256 - wx) * (256 - wy);
    const int w10 = wx * (256 - wy);
    const int w01 = (256 - wx) * wy;
    const int w11 = wx * wy;
    int y0 = std::max(0, iy);
    // A shifted mask spills into one extra row and column, where at() supplies 0 for texels
    // outside src.
    int y1 = std::min(dst.height, iy + src.height + 1);
    int x0 = std::max(0, ix);
    int x1 = std::min(dst.width, ix + src.width + 1);
    for (int y = y0; y < y1; ++y) {
        int sy = y - iy;
        uint8_t* d = &dst.values[size_t(y) * size_t(dst.width)];
        for (int x = x0; x < x1; ++x) {
            int sx = x - ix;
            int v = w00 * src.at(sx, sy) + w10 * src.at(sx - 1, sy) + w01 * src.at(sx, sy - 1) +
                    w11 * src.at(sx - 1, sy - 1);
            if (v) {
                d[x] = over(d[x], uint8_t((v + 32768) >> 16));
            }
        }
    }
}

} // namespace

void stampOver(CoverageMask& dst, const CoverageMask& src, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || src.values.empty()) {
        return;
    }
    double floorX = std::floor(x);
    double floorY = std::floor(y);
    // Offsets such as 3 * (4/3) land a hair off a whole pixel; treat those as whole.
    constexpr double kSnap = 1.0 / 512;
    double fx = x - floorX;
    double fy = y - floorY;
    // kSnap is half of the 1/256 weight step, so snapping drops only fractions that would round
    // away anyway, and lets whole positions take the direct loop.
    if (fx > 1 - kSnap) {
        floorX += 1;
        fx = 0;
    }
    if (fy > 1 - kSnap) {
        floorY += 1;
        fy = 0;
    }
    if (fx < kSnap) {
        fx = 0;
    }
    if (fy < kSnap) {
        fy = 0;
    }
    int ix = int(floorX);
    int iy = int(floorY);
    if (fx == 0 && fy == 0) {
        stampWhole(dst, src, ix, iy);
    } else {
        stampBilinear(dst, src, ix, iy, fx, fy);
    }
}

} // namespace engine::text
