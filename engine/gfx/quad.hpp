#pragma once

#include "engine/gfx/color_transform.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

#include <optional>
#include <string_view>

namespace engine {

class Texture;
class GraphicsShader;

// One textured quad: `source` (texture pixels) mapped by `matrix` from (0..w, 0..h) into the
// current target's pixels.
struct Quad {
    const Texture* texture = nullptr;
    Rect source;
    Matrix matrix;
    ColorTransform color;
    double alpha = 1;
    bool smoothing = false;
    GraphicsShader* shader = nullptr;
    BlendMode blend = BlendMode::Normal;

    // What the recording renderer notes; the GL renderer ignores these.
    const void* camera = nullptr;
    std::string_view frameName;
    int frameIndex = -1;
    std::optional<Rect> clip;
};

} // namespace engine
