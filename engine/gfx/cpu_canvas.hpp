#pragma once

#include "engine/gfx/color_transform.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Image;

// The pixels a CPU draw (BitmapData::draw) may change: a target image limited to a clip, with
// the call's colour transform and blend. Colours are straight-alpha ARGB; writes composite over
// what is there. No smoothing anywhere: a pixel is covered when its centre is.
class CpuCanvas {
public:
    CpuCanvas(Image& target, const std::optional<Rect>& clip = std::nullopt,
              const ColorTransform& transform = {}, BlendMode blend = BlendMode::Normal);

    // The writable pixel box, [x0, x1) × [y0, y1).
    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    bool empty() const { return x0_ >= x1_ || y0_ >= y1_; }

    // One pixel, with an extra alpha factor; outside the clip nothing happens.
    void blendPixel(int x, int y, uint32_t argb, double alpha = 1);
    // Pixels [x0, x1) × [y0, y1).
    void fillPixels(int x0, int y0, int x1, int y1, uint32_t argb, double alpha = 1);
    // Pixels whose centres lie inside a convex polygon (corners in order).
    void fillConvex(const std::array<Point, 4>& corners, uint32_t argb, double alpha = 1);
    // An image placed by `matrix` (image pixels to canvas pixels), nearest texel.
    void drawImage(const Image& image, const Matrix& matrix, double alpha = 1);

private:
    Image& image_;
    int x0_, y0_, x1_, y1_;
    ColorTransform transform_;
    bool plainTransform_;
    BlendMode blend_;
};

// Anything BitmapData::draw can draw: display objects, vector drawings, text fields.
class CpuDrawable {
public:
    virtual ~CpuDrawable() = default;
    // Draws through `matrix` (own units to canvas pixels), faded by `alpha`.
    virtual void drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const = 0;
};

} // namespace engine
