#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/cpu_canvas.hpp"

namespace engine {

void BitmapData::draw(const CpuDrawable& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& colorTransform,
                      std::optional<BlendMode> blend, const std::optional<Rect>& clip, bool) {
    if (disposed_ || image_.empty()) {
        return;
    }
    CpuCanvas canvas(image_, clip, colorTransform.value_or(ColorTransform{}),
                     blend.value_or(BlendMode::Normal));
    if (canvas.empty()) {
        return;
    }
    source.drawOnCpu(canvas, matrix.value_or(Matrix{}), 1.0);
    if (!transparent_) {
        // An opaque bitmap stays opaque whatever was drawn over it.
        for (size_t i = 3; i < image_.pixels().size(); i += 4) {
            image_.pixels()[i] = 255;
        }
    }
    markDirty();
}

} // namespace engine
