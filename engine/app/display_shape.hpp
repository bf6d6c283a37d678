/*
 * A display object that hands its bounds, its on-screen drawing and its CPU drawing to the one
 * vector drawing it owns.
 */
#pragma once

#include "engine/app/display_object.hpp"
#include "engine/fx/vector_graphics.hpp"

namespace engine {

// A display object that is only a vector drawing.
class DisplayShape : public DisplayObject {
public:
    VectorGraphics& graphics() { return graphics_; }
    const VectorGraphics& graphics() const { return graphics_; }

    std::optional<Rect> ownBounds() const override { return graphics_.bounds(); }
    // The object's own visible and alpha are not looked at here; the caller has already applied
    // them.
    void drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const override {
        graphics_.rasterise(canvas, matrix, alpha);
    }

protected:
    void renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) override {
        graphics_.render(renderer, matrix, alpha);
    }

private:
    VectorGraphics graphics_;
};

} // namespace engine
