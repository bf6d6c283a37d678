#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace engine::detail {

struct GlGarbage {
    std::mutex mutex;
    std::vector<std::pair<GlObject, unsigned>> pending;
};
GlGarbage& glGarbage();

} // namespace engine::detail

namespace engine {

template <typename Fn> void drainGlDeletes(Fn&& fn) {
    std::vector<std::pair<GlObject, unsigned>> items;
    {
        auto& g = detail::glGarbage();
        std::lock_guard lock(g.mutex);
        items.swap(g.pending);
    }
    for (auto& [kind, id] : items) {
        fn(kind, id);
    }
}

} // namespace engine
