/*
 * Gives a container a vector drawing of its own, created only when graphics() is first called;
 * without one, the bounds are empty and only children are drawn on the CPU.
 */
#include "engine/app/display_sprite.hpp"
#include "engine/fx/vector_graphics.hpp"

namespace engine {

VectorGraphics& DisplaySprite::graphics() {
    if (!graphics_) {
        graphics_ = std::make_shared<VectorGraphics>();
    }
    return *graphics_;
}

std::optional<Rect> DisplaySprite::ownBounds() const {
    return graphics_ ? graphics_->bounds() : std::nullopt;
}

void DisplaySprite::drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const {
    if (graphics_) {
        graphics_->rasterise(canvas, matrix, alpha);
    }
    // Vector order is drawing order, so later children cover earlier ones. Alpha multiplies
    // downwards: 0.5 passed to a child at 0.5 gives 0.25.
    for (const auto& child : children_) {
        if (child->visible && child->alpha > 0) {
            child->drawOnCpu(canvas, child->localMatrix().then(matrix), alpha * child->alpha);
        }
    }
}

void DisplaySprite::renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) {
    if (graphics_) {
        graphics_->render(renderer, matrix, alpha);
    }
}

} // namespace engine
