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

    // Renderer bookkeeping: the GL name, the context it belongs to, the bitmap version it holds.
    mutable unsigned glId = 0;
    mutable unsigned glContext = 0;
    mutable uint64_t uploadedVersion = ~uint64_t(0);
    // Every texel of the uploaded pixels is opaque.
    mutable bool opaque = false;
    // Forgets a name made in a context that is gone.
    void dropIfStale(unsigned context) const {
        if (glId && glContext != context) {
            glId = 0;
            uploadedVersion = ~uint64_t(0);
        }
    }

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
// Names are only valid in the context that made them; each renderer starts a new context number.
enum class GlObject { Texture, Framebuffer, Program };
void deferGlDelete(GlObject kind, unsigned id, unsigned context);
unsigned currentGlContext();
unsigned startGlContext();
// Hands the names queued for the current context to `fn` and forgets the others (main thread).
template <typename Fn> void drainGlDeletes(Fn&& fn);

} // namespace engine

#include "engine/gfx/gl_garbage.inl"
