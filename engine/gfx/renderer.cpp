/*
 * Both draws here only fill in a Quad and pass it to the virtual drawQuad(), so the concrete
 * renderer decides how pixels get written.
 */
#include "engine/gfx/renderer.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/render_target.hpp"

namespace engine {

void Renderer::fillRect(const Rect& rect, Color argb, const Matrix& matrix, const void* camera) {
    if (argb.alpha() == 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    Quad q;
    q.texture = &whiteBitmap()->texture();
    q.source = {0, 0, 1, 1};
    // Stretches the unit square over the rectangle before the caller's matrix applies: with rect
    // 10, 20, 30, 40 the corner (1, 1) lands on (40, 60).
    q.matrix = Matrix{rect.width, 0, 0, rect.height, rect.x, rect.y}.then(matrix);
    q.color = ColorTransform::tint(argb);
    q.alpha = argb.alphaFloat();
    q.camera = camera;
    q.frameName = "fill";
    drawQuad(q);
}

void Renderer::drawTarget(const RenderTarget& source, const Matrix& matrix, double alpha,
                          GraphicsShader* shader, bool smoothing) {
    Quad q;
    q.texture = &source.texture();
    q.source = {0, 0, double(source.width()), double(source.height())};
    q.matrix = matrix;
    q.alpha = alpha;
    q.shader = shader;
    q.smoothing = smoothing;
    q.frameName = "target";
    drawQuad(q);
}

} // namespace engine
