#pragma once

#include "engine/gfx/graphics_shader.hpp"
#include "engine/gfx/quad_batcher.hpp"
#include "engine/gfx/renderer.hpp"

#include <memory>
#include <vector>

namespace engine {

// The OpenGL 3.3 core renderer. Needs a current context when it is created and for every call;
// all on the main thread. Quads are batched until the texture, shader, smoothing, blend or target
// changes.
class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;

    void beginFrame(int width, int height) override;
    void endFrame() override;
    void pushTarget(RenderTarget& target) override;
    void popTarget() override;
    void clear(Color argb) override;
    void setClip(const std::optional<Rect>& clip) override;
    void drawQuad(const Quad& quad) override;
    std::shared_ptr<Image> readPixels(const RenderTarget* target) override;
    int maxTextureSize() const override { return maxTextureSize_; }

    // Draw calls issued since the last beginFrame.
    int drawCalls() const { return drawCalls_; }
    void flush();

private:
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    struct TargetState {
        RenderTarget* target; // null: the screen
        int width, height;
        std::optional<PixelRect> clip;
        // A clear of the whole target not yet done (it is done before the next quads are
        // drawn): a later one over the whole target replaces it, so a target cleared twice
        // before anything is drawn costs one clear.
        std::optional<Color> pendingClear;
    };

    void bindTarget(const TargetState& state);
    void applyClip(const TargetState& state);
    void clearNow(TargetState& state);
    Rect drawableArea(const TargetState& state) const;
    // An opaque quad over the whole drawable area: what lies below it never shows.
    bool hidesEverythingBelow(const Quad& quad, const TargetState& target) const;
    bool prepareTexture(const Texture& texture);
    const GlProgram* programFor(GraphicsShader* shader);
    void deleteGarbage();

    std::vector<TargetState> targets_;
    QuadBatcher batcher_;
    std::unique_ptr<GraphicsShader> defaultShader_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned samplers_[2] = {0, 0};
    size_t indexCapacity_ = 0;
    int maxTextureSize_ = 4096;
    int drawCalls_ = 0;
    // Pixels of the quads waiting in the batcher.
    double batchedArea_ = 0;
    unsigned context_ = 0;
};

} // namespace engine
