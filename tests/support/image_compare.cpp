/*
 * Compares rendered images while allowing for small colour differences. The pixel check, the
 * difference count and the bounding box all rest on channelDiff, which reduces two packed colours
 * to one number that each holds against its tolerance. Saving a picture stands apart from the
 * comparisons.
 */
#include "tests/support/image_compare.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zestrel::test {
namespace {
// The largest gap of the four channels, alpha included, not their sum: 0xFF102030 against
// 0xFF122530 differs by 2 and 5, giving 5. The casts to int let a difference go negative before
// abs.
int channelDiff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        worst = d > worst ? d : worst;
    }
    return worst;
}
} // namespace

::testing::AssertionResult pixelNear(const engine::Image& image, int x, int y, uint32_t argb,
                                     int tolerance) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside "
                                             << image.width() << "x" << image.height();
    }
    uint32_t got = image.getPixel32(x, y);
    if (channelDiff(got, argb) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X ±%d", x, y, got, argb,
                  tolerance);
    return ::testing::AssertionFailure() << text;
}

int countDifferentPixels(const engine::Image& a, const engine::Image& b, int tolerance) {
    // Distinct from 0, which would read as a perfect match.
    if (a.width() != b.width() || a.height() != b.height()) {
        return -1;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += channelDiff(a.getPixel32(x, y), b.getPixel32(x, y)) > tolerance;
        }
    }
    return n;
}

Box boundsOfNot(const engine::Image& image, uint32_t background, int tolerance) {
    Box box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (channelDiff(image.getPixel32(x, y), background) <= tolerance) {
                continue;
            }
            // A negative x0 marks a box still empty. It has to be seeded with the first pixel, or
            // std::min would keep the -1 for good.
            if (box.x0 < 0) {
                box = {x, y, x + 1, y + 1};
            }
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            // The far edges are exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8, a width and
            // height of 1.
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    return box;
}

std::string saveOutput(const engine::Image& image, const std::string& name,
                       const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::string path = folder + "/" + name;
    image.savePNG(path);
    return path;
}

} // namespace zestrel::test
