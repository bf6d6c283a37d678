#pragma once

#include "engine/gfx/image.hpp"
#include "engine/gfx/quad.hpp"
#include "engine/util/color.hpp"

#include <memory>
#include <optional>

namespace engine {

class RenderTarget;

// What the scene draws through. Coordinates are pixels of the current target, origin top left.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The window's drawable size; the screen becomes the current target.
    virtual void beginFrame(int width, int height) = 0;
    virtual void endFrame() = 0;

    virtual void pushTarget(RenderTarget& target) = 0;
    virtual void popTarget() = 0;
    // Clears the current target (inside the clip, when set) to a straight-alpha colour.
    virtual void clear(Color argb) = 0;
    // Limits quads and clears to a rectangle of the current target, in its pixels (rounded to
    // whole pixels); null: the whole target. Each target starts without one; a pop brings back
    // the clip of the target below.
    virtual void setClip(const std::optional<Rect>& clip) = 0;
    virtual void drawQuad(const Quad& quad) = 0;
    // Pixels of a target, or of the screen when null, top row first, straight alpha.
    virtual std::shared_ptr<Image> readPixels(const RenderTarget* target) = 0;

    // Largest texture side the renderer accepts.
    virtual int maxTextureSize() const { return 16384; }

    // Pixels covered since the last beginFrame by quads (each clipped to its target) and clears:
    // what the rasteriser shades, in pixels of every target drawn into.
    double pixelsShaded() const { return pixelsShaded_; }

    // A solid rectangle through `matrix`, drawn with the shared white texel.
    void fillRect(const Rect& rect, Color argb, const Matrix& matrix = {},
                  const void* camera = nullptr);
    // Copies `source` over the whole current target (filters and camera composites).
    void drawTarget(const RenderTarget& source, const Matrix& matrix, double alpha,
                    GraphicsShader* shader = nullptr, bool smoothing = true);

protected:
    double pixelsShaded_ = 0;
};

} // namespace engine
