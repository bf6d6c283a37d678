/*
 * Keeps sounds by id in one process-wide map behind a mutex. A null entry marks an id that was
 * tried without success: known() counts it, while has() and size() do not.
 */
#include "engine/audio/sound_cache.hpp"

namespace engine {

SoundCache& SoundCache::global() {
    static SoundCache cache;
    return cache;
}

std::shared_ptr<const SoundData> SoundCache::get(const std::string& id) const {
    std::lock_guard guard(lock_);
    auto it = entries_.find(id);
    // The pointer is copied under the lock, so the caller's sound outlives a clear().
    return it != entries_.end() ? it->second : nullptr;
}

bool SoundCache::has(const std::string& id) const {
    return get(id) != nullptr;
}

bool SoundCache::known(const std::string& id) const {
    std::lock_guard guard(lock_);
    return entries_.count(id) != 0;
}

void SoundCache::put(const std::string& id, std::shared_ptr<const SoundData> data) {
    std::lock_guard guard(lock_);
    entries_[id] = std::move(data);
}

void SoundCache::clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

size_t SoundCache::size() const {
    std::lock_guard guard(lock_);
    size_t count = 0;
    for (const auto& entry : entries_) {
        count += entry.second != nullptr ? 1 : 0;
    }
    return count;
}

} // namespace engine
