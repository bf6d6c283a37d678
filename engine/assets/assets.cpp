/*
 * Keeps one AssetStore, created on first use; reset destroys it, so references store returned
 * earlier then dangle.
 */
#include "engine/assets/assets.hpp"

namespace engine {
namespace {

std::unique_ptr<AssetStore>& current() {
    static std::unique_ptr<AssetStore> store = std::make_unique<AssetStore>();
    return store;
}

} // namespace

AssetStore& Assets::store() {
    return *current();
}

void Assets::reset() {
    current() = std::make_unique<AssetStore>();
}

} // namespace engine
