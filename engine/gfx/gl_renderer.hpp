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
    void drawQuad(const Quad& quad) override;
    std::shared_ptr<Image> readPixels(const RenderTarget* target) override;
    int maxTextureSize() const override { return maxTextureSize_; }

    // Draw calls issued since the last beginFrame.
    int drawCalls() const { return drawCalls_; }
    void flush();

private:
    struct TargetState {
        RenderTarget* target; // null: the screen
        int width, height;
    };

    void bindTarget(const TargetState& state);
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
    unsigned context_ = 0;
};

} // namespace engine
