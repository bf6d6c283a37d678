// Colour conversion of decoded pictures: known BT.601 colours, the extremes that must saturate,
// and odd sizes whose last column and row have chroma of their own.
#include "game/video/native/yuv_to_bgrx.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Bgr {
    int b, g, r;
};

// One 3×3 picture of a single colour, with padded strides.
std::vector<uint8_t> convert(uint8_t yv, uint8_t uv, uint8_t vv, int w = 3, int h = 3) {
    const int yStride = w + 5;
    const int cStride = (w + 1) / 2 + 3;
    std::vector<uint8_t> y(size_t(yStride) * h, yv), u(size_t(cStride) * ((h + 1) / 2), uv),
        v(u.size(), vv);
    std::vector<uint8_t> out(size_t(w) * h * 4, 0xAB);
    video_native::yuv420ToBgrx({y.data(), u.data(), v.data(), yStride, cStride, cStride}, w, h,
                               out.data());
    return out;
}

} // namespace

TEST(YuvToBgrxTest, KnownColoursComeOutWithinOneStep) {
    struct Case {
        const char* name;
        uint8_t y, u, v;
        Bgr expected;
    } cases[] = {
        {"black", 16, 128, 128, {0, 0, 0}},
        {"white", 235, 128, 128, {255, 255, 255}},
        {"mid grey", 126, 128, 128, {128, 128, 128}},
        {"red", 81, 90, 240, {0, 0, 255}},
        {"green", 145, 54, 34, {0, 255, 0}},
        {"blue", 41, 240, 110, {255, 0, 0}},
        // Out of the legal range: saturates instead of wrapping.
        {"below black", 0, 0, 0, {0, 135, 0}},
        {"above white", 255, 255, 255, {255, 125, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = convert(c.y, c.u, c.v);
        for (size_t px = 0; px < out.size(); px += 4) {
            EXPECT_LE(std::abs(out[px] - c.expected.b), 1);
            EXPECT_LE(std::abs(out[px + 1] - c.expected.g), 1);
            EXPECT_LE(std::abs(out[px + 2] - c.expected.r), 1);
            EXPECT_EQ(out[px + 3], 255);
        }
    }
}

TEST(YuvToBgrxTest, EveryPixelOfOddSizesIsWritten) {
    for (int w : {1, 2, 5}) {
        for (int h : {1, 4, 7}) {
            const auto out = convert(235, 128, 128, w, h);
            ASSERT_EQ(out.size(), size_t(w) * h * 4);
            for (uint8_t byte : out) {
                EXPECT_EQ(byte, 255) << w << "x" << h;
            }
        }
    }
}
