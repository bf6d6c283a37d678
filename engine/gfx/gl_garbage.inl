#pragma once

#include <mutex>
#include <tuple>
#include <vector>

namespace engine::detail {

struct GlGarbage {
    std::mutex mutex;
    std::vector<std::tuple<GlObject, unsigned, unsigned>> pending;
};
GlGarbage& glGarbage();

} // namespace engine::detail

namespace engine {

template <typename Fn> void drainGlDeletes(Fn&& fn) {
    std::vector<std::tuple<GlObject, unsigned, unsigned>> items;
    {
        auto& g = detail::glGarbage();
        std::lock_guard lock(g.mutex);
        items.swap(g.pending);
    }
    unsigned current = currentGlContext();
    for (auto& [kind, id, context] : items) {
        if (context == current) {
            fn(kind, id);
        }
    }
}

} // namespace engine
