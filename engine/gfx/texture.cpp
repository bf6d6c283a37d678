#include "engine/gfx/texture.hpp"

namespace engine {

namespace detail {
GlGarbage& glGarbage() {
    // Never destroyed: textures held by other statics are released after main returns.
    static GlGarbage* g = new GlGarbage;
    return *g;
}
} // namespace detail

void deferGlDelete(GlObject kind, unsigned id) {
    if (id == 0) {
        return;
    }
    auto& g = detail::glGarbage();
    std::lock_guard lock(g.mutex);
    g.pending.emplace_back(kind, id);
}

Texture::~Texture() {
    release();
}

void Texture::release() const {
    deferGlDelete(GlObject::Texture, glId);
    glId = 0;
    uploadedVersion = ~uint64_t(0);
}

} // namespace engine
