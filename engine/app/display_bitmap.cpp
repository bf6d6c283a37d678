/*
 * Shows a BitmapData as one textured quad, or paints its image on a CPU canvas. Sizes are kept as
 * scale factors over the bitmap's pixel size, so replacing the bitmap keeps the scale and not the
 * size.
 */
#include "engine/app/display_bitmap.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/renderer.hpp"

#include <cmath>

namespace engine {

DisplayBitmap::DisplayBitmap(std::shared_ptr<BitmapData> bitmapData, PixelSnapping snapping,
                             bool smooth)
    : smoothing(smooth), pixelSnapping(snapping), bitmapData_(std::move(bitmapData)) {}

std::optional<Rect> DisplayBitmap::ownBounds() const {
    if (!bitmapData_) {
        // An empty rectangle still counts as bounds, so a parent's contentBounds() includes this
        // object's position.
        return Rect{};
    }
    return Rect{0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
}

void DisplayBitmap::setWidth(double w) {
    // Asking for 50 on a 200 pixel bitmap sets scaleX to 0.25; an empty bitmap is skipped to avoid
    // dividing by zero.
    if (bitmapData_ && bitmapData_->width() > 0) {
        scaleX = w / bitmapData_->width();
    }
}

void DisplayBitmap::setHeight(double h) {
    if (bitmapData_ && bitmapData_->height() > 0) {
        scaleY = h / bitmapData_->height();
    }
}

void DisplayBitmap::drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const {
    if (bitmapData_) {
        canvas.drawImage(bitmapData_->image(), matrix, alpha);
    }
}

void DisplayBitmap::renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) {
    if (!bitmapData_ || bitmapData_->width() <= 0 || bitmapData_->height() <= 0) {
        return;
    }
    Quad q;
    q.texture = &bitmapData_->texture();
    q.source = {0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
    q.matrix = matrix;
    // AUTO and ALWAYS act alike: the position is rounded, the scale is not.
    if (pixelSnapping != PixelSnapping::NEVER) {
        q.matrix.tx = std::round(q.matrix.tx);
        q.matrix.ty = std::round(q.matrix.ty);
    }
    q.alpha = alpha;
    q.smoothing = smoothing;
    q.frameName = "bitmap";
    renderer.drawQuad(q);
}

} // namespace engine
