#pragma once

#include "engine/gfx/image.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

namespace engine {
class BitmapData;
}

namespace engine::text {

// Draws the `source` part of `image` (straight alpha) onto `target` through `matrix`, source
// over, at `alpha`, sampling the nearest texel. Pixels outside the target are cut off.
void drawImageOver(BitmapData& target, const Image& image, const Rect& source, const Matrix& matrix,
                   double alpha);

} // namespace engine::text
