/*
 * Draws a CPU drawable into the bitmap's own pixels through a clipped canvas, then raises the
 * version so that the GPU copy counts as out of date.
 */
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/cpu_canvas.hpp"

namespace engine {

void BitmapData::draw(const CpuDrawable& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& colorTransform,
                      std::optional<BlendMode> blend, const std::optional<Rect>& clip, bool) {
    if (disposed_ || image().empty()) {
        return;
    }
    CpuCanvas canvas(writable(), clip, colorTransform.value_or(ColorTransform{}),
                     blend.value_or(BlendMode::Normal));
    if (canvas.empty()) {
        return;
    }
    source.drawOnCpu(canvas, matrix.value_or(Matrix{}), 1.0);
    if (!transparent_) {
        // An opaque bitmap stays opaque whatever was drawn over it.
        std::vector<uint8_t>& pixels = own_.pixels();
        // Alpha is the fourth byte of a pixel, so the loop starts at 3. writable() above has
        // already put the pixels in own_.
        for (size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
    }
    markDirty();
}

} // namespace engine
