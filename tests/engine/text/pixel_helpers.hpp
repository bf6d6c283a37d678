/*
 * Finds the bounding box of chosen pixels so that tests can compare where text was drawn. boxOf
 * scans the whole image with a predicate, and inkBox uses it with "alpha is not zero".
 */
#pragma once

#include "engine/gfx/image.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace engine::testing {

// Inclusive box of the pixels a predicate picks; empty() when none.
struct PixelBox {
    // Starts inside out, so the first picked pixel sets all four edges through min and max, and an
    // untouched box reads as empty.
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left; }
    // Both edges belong to the box, hence the + 1: left 4 and right 4 is one pixel wide.
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline PixelBox boxOf(const Image& image, const std::function<bool(uint32_t)>& pick) {
    PixelBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pick(image.getPixel32(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

inline PixelBox inkBox(const Image& image) {
    return boxOf(image, [](uint32_t argb) { return (argb >> 24) != 0; });
}

inline bool isColor(uint32_t argb, uint32_t expected) {
    return argb == expected;
}

} // namespace engine::testing
