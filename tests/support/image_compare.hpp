#pragma once

#include "engine/gfx/image.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zestrel::test {

// Per-channel difference of a pixel from an expected ARGB value, within `tolerance`.
::testing::AssertionResult pixelNear(const engine::Image& image, int x, int y, uint32_t argb,
                                     int tolerance = 3);
// Pixels of two images of one size differing by more than `tolerance` in some channel; -1 when
// the sizes differ.
int countDifferentPixels(const engine::Image& a, const engine::Image& b, int tolerance = 3);
// Bounding box of pixels whose alpha and colour differ from `background`: x0, y0, x1, y1
// (exclusive); all -1 when none.
struct Box {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};
Box boundsOfNot(const engine::Image& image, uint32_t background, int tolerance = 8);

// Saves into the test output folder and returns the path.
std::string saveOutput(const engine::Image& image, const std::string& name,
                       const std::string& folder);

} // namespace zestrel::test

#define ZESTREL_SAVE_OUTPUT(image, name)                                                           \
    zestrel::test::saveOutput(image, name, ZESTREL_TEST_OUTPUT_DIR)
