#pragma once

#include <cstdint>
#include <string>

namespace engine {

class BitmapData;

// The GPU side of a bitmap or a render target. The renderer owns the GL names; a texture only
// carries them, so scene code can hold textures without a GL context.
class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    // Null for render targets: their texels are written by the GPU.
    const BitmapData* source() const { return source_; }

    // Renderer bookkeeping.
    mutable unsigned glId = 0;
    mutable uint64_t uploadedVersion = ~uint64_t(0);

    void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    void setSource(const BitmapData* source) { source_ = source; }
    // Forgets the GPU copy (queued for deletion on the main thread).
    void release() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::string key_;
    const BitmapData* source_ = nullptr;
};

// GL names freed from any thread are deleted by the renderer at the start of its next frame.
enum class GlObject { Texture, Framebuffer, Program };
void deferGlDelete(GlObject kind, unsigned id);
// Hands the queued names to `fn` (called by the renderer, main thread).
template <typename Fn> void drainGlDeletes(Fn&& fn);

} // namespace engine

#include "engine/gfx/gl_garbage.inl"
