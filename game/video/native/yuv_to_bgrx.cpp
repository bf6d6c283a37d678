#include "game/video/native/yuv_to_bgrx.hpp"

#include <algorithm>

namespace video_native {

namespace {

// BT.601 limited range in 16.16 fixed point.
constexpr int kY = 76309;   // 1.164
constexpr int kRv = 104597; // 1.596
constexpr int kGu = 25674;  // 0.391
constexpr int kGv = 53278;  // 0.813
constexpr int kBu = 132201; // 2.018

inline uint8_t clamp8(int value) {
    return uint8_t(std::clamp(value >> 16, 0, 255));
}

} // namespace

void yuv420ToBgrx(const YuvPlanes& p, int width, int height, uint8_t* out) {
    for (int row = 0; row < height; ++row) {
        const uint8_t* y = p.y + row * p.yStride;
        const uint8_t* u = p.u + (row / 2) * p.uStride;
        const uint8_t* v = p.v + (row / 2) * p.vStride;
        uint8_t* o = out + size_t(row) * size_t(width) * 4;
        for (int col = 0; col < width; ++col) {
            const int luma = (y[col] - 16) * kY + (1 << 15);
            const int cb = u[col / 2] - 128;
            const int cr = v[col / 2] - 128;
            o[0] = clamp8(luma + kBu * cb);
            o[1] = clamp8(luma - kGu * cb - kGv * cr);
            o[2] = clamp8(luma + kRv * cr);
            o[3] = 255;
            o += 4;
        }
    }
}

} // namespace video_native
