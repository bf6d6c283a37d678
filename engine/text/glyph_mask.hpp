#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::text {

// One byte of coverage per pixel.
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    CoverageMask() = default;
    CoverageMask(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h), 0) {}

    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return values[size_t(y) * size_t(width) + size_t(x)];
    }
};

// Covers `dst` with `src` placed at (x, y), as one shape over another does (a + b - ab).
// Fractional positions sample `src` bilinearly.
void stampOver(CoverageMask& dst, const CoverageMask& src, double x, double y);

} // namespace engine::text
