/*
 * Lets textures and render targets give up GL names without a GL call: names are queued under a
 * lock together with their context number, for the renderer to delete later.
 */
#include "engine/gfx/texture.hpp"

#include <atomic>

namespace engine {

namespace detail {
GlGarbage& glGarbage() {
    // Never destroyed: textures held by other statics are released after main returns.
    static GlGarbage* g = new GlGarbage;
    return *g;
}
} // namespace detail

namespace {
std::atomic<unsigned> contextCounter{0};
std::atomic<unsigned> activeContext{0};
} // namespace

unsigned currentGlContext() {
    return activeContext.load();
}

unsigned startGlContext() {
    // Numbering starts at 1, so 0 means that no context was started yet.
    unsigned id = ++contextCounter;
    activeContext = id;
    return id;
}

void deferGlDelete(GlObject kind, unsigned id, unsigned context) {
    // Zero names no GL object, so a second release queues nothing.
    if (id == 0) {
        return;
    }
    auto& g = detail::glGarbage();
    std::lock_guard lock(g.mutex);
    g.pending.emplace_back(kind, id, context);
}

Texture::~Texture() {
    release();
}

void Texture::release() const {
    deferGlDelete(GlObject::Texture, glId, glContext);
    glId = 0;
    uploadedVersion = ~uint64_t(0);
}

} // namespace engine
