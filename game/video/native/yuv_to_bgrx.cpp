/*
 * Converts 4:2:0 pictures to BGRX with integer arithmetic only. Each row is walked in pairs of
 * pixels that share their chroma terms, and pixel() adds the luma and clamps through a table.
 */
#include "game/video/native/yuv_to_bgrx.hpp"

#include <array>
#include <cstddef>

namespace video_native {

namespace {

// BT.601 limited range in 16.16 fixed point.
constexpr int kY = 76309;   // 1.164
constexpr int kRv = 104597; // 1.596
// Both green factors are subtracted, so strong chroma of either kind lowers green.
constexpr int kGu = 25674;  // 0.391
constexpr int kGv = 53278;  // 0.813
constexpr int kBu = 132201; // 2.018

// Every channel value the formulas can give, -277..534, mapped to 0..255 without a branch.
constexpr int kClampOffset = 320;
// The index is the value plus 320, so the extremes -277 and 534 land on 43 and 854, inside the
// table.
constexpr std::array<uint8_t, 1024> kClamp = [] {
    std::array<uint8_t, 1024> table{};
    for (int i = 0; i < 1024; ++i) {
        const int v = i - kClampOffset;
        table[size_t(i)] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return table;
}();

inline uint8_t clamp8(int value) {
    return kClamp[size_t((value >> 16) + kClampOffset)];
}

// Half of 65536 is added so that the shift rounds to nearest. Luma 16 gives 0 and 235 gives 255
// when chroma is neutral. With Y 81, U 90 and V 240 the result is B 0, G 0, R 254, blue being
// clamped up from -1.
inline void pixel(int yValue, int b, int g, int r, uint8_t* o) {
    const int luma = (yValue - 16) * kY + (1 << 15);
    o[0] = clamp8(luma + b);
    o[1] = clamp8(luma + g);
    o[2] = clamp8(luma + r);
    o[3] = 255;
}

} // namespace

// out must hold width * height * 4 bytes. Strides may be wider than the picture, and rows 0 and 1
// both read chroma row 0.
void yuv420ToBgrx(const YuvPlanes& p, int width, int height, uint8_t* out) {
    for (int row = 0; row < height; ++row) {
        const uint8_t* y = p.y + ptrdiff_t(row) * p.yStride;
        const uint8_t* u = p.u + ptrdiff_t(row / 2) * p.uStride;
        const uint8_t* v = p.v + ptrdiff_t(row / 2) * p.vStride;
        uint8_t* o = out + size_t(row) * size_t(width) * 4;
        // Two pixels share one chroma sample; an odd last column has its own.
        int col = 0;
        for (; col + 1 < width; col += 2, o += 8) {
            const int cb = u[col / 2] - 128;
            const int cr = v[col / 2] - 128;
            const int b = kBu * cb;
            const int g = -kGu * cb - kGv * cr;
            const int r = kRv * cr;
            pixel(y[col], b, g, r, o);
            pixel(y[col + 1], b, g, r, o + 4);
        }
        // At width 5 the pairs cover columns 0 to 3 and column 4 uses chroma sample 2, so chroma
        // rows need (width + 1) / 2 samples.
        if (col < width) {
            const int cb = u[col / 2] - 128;
            const int cr = v[col / 2] - 128;
            pixel(y[col], kBu * cb, -kGu * cb - kGv * cr, kRv * cr, o);
        }
    }
}

} // namespace video_native
