#pragma once

#include "engine/gfx/quad_batcher.hpp"
#include "engine/gfx/renderer.hpp"

#include <array>
#include <string>
#include <vector>

namespace engine {

// One drawn quad as the recording renderer saw it.
struct DrawRecord {
    const void* camera = nullptr;
    const RenderTarget* target = nullptr; // null: the screen
    std::string textureKey;
    std::string frameName;
    int frameIndex = -1;
    std::array<Point, 4> corners; // top left, top right, bottom right, bottom left of the source
    ColorTransform color;
    double alpha = 1;
    const GraphicsShader* shader = nullptr;
    std::optional<Rect> clip;
    bool smoothing = false;
    BlendMode blend = BlendMode::Normal;
    Rect source;
};

// The headless renderer: draws nothing and records every quad of the current frame, and counts
// the draw calls a batching renderer would issue.
class NullRenderer : public Renderer {
public:
    void beginFrame(int width, int height) override;
    void endFrame() override;
    void pushTarget(RenderTarget& target) override;
    void popTarget() override;
    void clear(Color argb) override;
    void setClip(const std::optional<Rect>& clip) override;
    void drawQuad(const Quad& quad) override;
    std::shared_ptr<Image> readPixels(const RenderTarget* target) override;

    // Quads since the last beginFrame.
    const std::vector<DrawRecord>& draws() const { return draws_; }
    // Draws on one camera (by its address), in order.
    std::vector<DrawRecord> drawsOn(const void* camera) const;
    // Draw calls since the last beginFrame: runs of quads sharing texture, shader, smoothing,
    // blend and target.
    int drawCalls() const { return drawCalls_; }
    int frameCount() const { return frames_; }
    const std::vector<std::pair<const RenderTarget*, Color>>& clears() const { return clears_; }
    // When off, quads are only counted (benchmarks).
    void setRecording(bool on) { recording_ = on; }

private:
    Rect targetArea() const;

    std::vector<DrawRecord> draws_;
    std::vector<std::pair<const RenderTarget*, Color>> clears_;
    std::vector<RenderTarget*> targets_;
    // The clip of the screen, then of each pushed target.
    std::vector<std::optional<Rect>> clips_{std::nullopt};
    QuadBatcher::Key lastKey_;
    const RenderTarget* lastTarget_ = nullptr;
    bool haveLast_ = false;
    int drawCalls_ = 0;
    int frames_ = 0;
    int width_ = 0, height_ = 0;
    bool recording_ = true;
};

} // namespace engine
