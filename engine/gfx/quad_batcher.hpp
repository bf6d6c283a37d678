#pragma once

#include "engine/gfx/quad.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// Vertex layout shared by the default and the user shaders.
struct QuadVertex {
    float x, y;
    float u, v;
    float alpha;
    float multiplier[4];
    float offset[4]; // 0..1 units
};

// Turns quads into vertices and groups consecutive quads that can share one draw call.
class QuadBatcher {
public:
    struct Key {
        const Texture* texture = nullptr;
        GraphicsShader* shader = nullptr;
        bool smoothing = false;
        BlendMode blend = BlendMode::Normal;
        bool operator==(const Key&) const = default;
    };
    struct Batch {
        Key key;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        bool hasColorTransform = false;
        // No quad lowers its texels' alpha: over an opaque texture the batch replaces what is
        // below, and needs no blending.
        bool keepsAlpha = true;
    };

    // `textureWidth`/`textureHeight` turn the source rectangle into texture coordinates.
    void add(const Quad& quad, int textureWidth, int textureHeight);
    bool empty() const { return batches_.empty(); }
    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    void clear() {
        vertices_.clear();
        batches_.clear();
    }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace engine
