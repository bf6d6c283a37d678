#pragma once

#include "engine/gfx/texture.hpp"

namespace engine {

// An offscreen image the renderer draws into (a camera image, a filter pass). Its GL objects are
// made by the renderer on first use and remade when the size changes.
class RenderTarget {
public:
    explicit RenderTarget(std::string key = "target") { texture_.setKey(std::move(key)); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget() { deferGlDelete(GlObject::Framebuffer, fbo, fboContext); }

    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }
    void resize(int w, int h) {
        w = w < 1 ? 1 : w;
        h = h < 1 ? 1 : h;
        if (w != width() || h != height()) {
            texture_.setSize(w, h);
            texture_.release();
            deferGlDelete(GlObject::Framebuffer, fbo, fboContext);
            fbo = 0;
        }
    }
    const Texture& texture() const { return texture_; }
    // Gives the GL objects back; they are made again on the next use.
    void release() {
        texture_.release();
        deferGlDelete(GlObject::Framebuffer, fbo, fboContext);
        fbo = 0;
    }

    mutable unsigned fbo = 0;
    mutable unsigned fboContext = 0;
    void dropIfStale(unsigned context) const {
        texture_.dropIfStale(context);
        if (fbo && fboContext != context) {
            fbo = 0;
        }
    }

private:
    Texture texture_;
};

} // namespace engine
