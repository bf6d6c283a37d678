#pragma once

#include "engine/scene/typed_group.hpp"

#include <memory>

namespace engine {

// Comparator for TypedGroup::sort by the objects' y.
template <typename A, typename B>
int sortByY(SortOrder order, const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    double ya = a->y, yb = b->y;
    int o = int(order);
    return ya < yb ? o : (ya > yb ? -o : 0);
}

} // namespace engine
