/*
 * Shares bitmaps by string key, so that repeated requests find one graphic. add is where entries
 * are made, and solid goes through it. At a state switch the game calls clearNonPersistent to
 * forget entries and later releaseUnused to free the memory of those that stay. One non-recursive
 * mutex guards the map, so code that holds it must not call another locking method.
 */
#include "engine/scene/graphic.hpp"

#include <cstdio>

namespace engine {

std::atomic<bool> GraphicCache::defaultPersist{false};

// Never the base key itself: a unique graphic stored there would be what a later shared request
// of that key finds.
std::string GraphicCache::freshKey(const std::string& base) const {
    // Does not lock, since add calls it with mutex_ held. If "hero#1" is taken, the base "hero"
    // gives "hero#2".
    std::string key;
    size_t n = 1;
    do {
        key = base + "#" + std::to_string(n++);
    } while (graphics_.count(key));
    return key;
}

std::shared_ptr<Graphic> GraphicCache::add(std::shared_ptr<BitmapData> bitmap, bool unique,
                                           const std::string& key) {
    if (!bitmap) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    std::string k = !key.empty() ? key : bitmap->key();
    if (k.empty()) {
        k = "bitmap:" + std::to_string(++counter_);
    }
    if (!unique) {
        auto it = graphics_.find(k);
        if (it != graphics_.end()) {
            // The cached graphic wins and the bitmap passed in is dropped, even if its pixels
            // differ.
            return it->second;
        }
    } else {
        k = freshKey(k);
    }
    // A bitmap that already has a key keeps it, so a unique graphic's key can differ from its
    // bitmap's.
    if (bitmap->key().empty()) {
        bitmap->setKey(k);
    }
    // No later request can find a unique graphic, so the cache would only hold it after its
    // holders are gone; it leaves the cache at the next switch while holders keep theirs.
    auto graphic =
        std::make_shared<Graphic>(k, std::move(bitmap), !unique && defaultPersist.load());
    graphics_[k] = graphic;
    return graphic;
}

std::shared_ptr<Graphic> GraphicCache::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = graphics_.find(key);
    return it == graphics_.end() ? nullptr : it->second;
}

bool GraphicCache::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return graphics_.count(key) != 0;
}

void GraphicCache::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    graphics_.erase(key);
}

std::shared_ptr<Graphic> GraphicCache::solid(int width, int height, uint32_t argb, bool unique,
                                             const std::string& key) {
    char automatic[64];
    // An opaque red 10 × 20 bitmap becomes "solid:10x20:FFFF0000". The longest possible result is
    // 38 characters, which fits the buffer.
    std::snprintf(automatic, sizeof automatic, "solid:%dx%d:%08X", width, height, argb);
    std::string k = key.empty() ? automatic : key;
    if (!unique) {
        // Looked up first so that a hit builds no pixels. The lock is free again before add, which
        // checks once more, so a graphic that another thread adds in between is still shared.
        if (auto found = get(k)) {
            return found;
        }
    }
    auto bitmap = std::make_shared<BitmapData>(width, height, true, argb);
    bitmap->setKey(k);
    return add(std::move(bitmap), unique, k);
}

void GraphicCache::clearNonPersistent() {
    std::lock_guard lock(mutex_);
    for (auto it = graphics_.begin(); it != graphics_.end();) {
        if (!it->second->persist) {
            it = graphics_.erase(it);
        } else {
            ++it;
        }
    }
}

void GraphicCache::releaseUnused() {
    std::lock_guard lock(mutex_);
    for (const auto& [key, graphic] : graphics_) {
        const auto& bitmap = graphic->bitmap();
        // The entry stays in the map, so its key still finds the same graphic afterwards.
        if (bitmap && graphic->useCount() == 0) {
            bitmap->texture().release();
            bitmap->dropDecodedPixels();
        }
    }
}

size_t GraphicCache::restorablePixelBytes() const {
    std::lock_guard lock(mutex_);
    size_t total = 0;
    for (const auto& [key, graphic] : graphics_) {
        if (graphic->bitmap() && graphic->bitmap()->restorable()) {
            total += graphic->bitmap()->pixelBytes();
        }
    }
    return total;
}

size_t GraphicCache::usedCount() const {
    std::lock_guard lock(mutex_);
    size_t used = 0;
    for (const auto& [key, graphic] : graphics_) {
        used += graphic->useCount() > 0;
    }
    return used;
}

void GraphicCache::clear() {
    std::lock_guard lock(mutex_);
    graphics_.clear();
}

size_t GraphicCache::size() const {
    std::lock_guard lock(mutex_);
    return graphics_.size();
}

} // namespace engine
