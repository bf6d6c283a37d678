#pragma once

#include "engine/audio/sound_data.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// Loaded sounds by id, kept for the whole run. Locked: the start-up caching worker fills it
// while the main thread plays from it.
class SoundCache {
public:
    static SoundCache& global();

    // The cached sound, or null when none (or when it failed to decode before).
    std::shared_ptr<const SoundData> get(const std::string& id) const;
    bool has(const std::string& id) const;
    // Stores `data`; null records that the id does not decode, so it is not read again.
    void put(const std::string& id, std::shared_ptr<const SoundData> data);
    bool known(const std::string& id) const;
    void clear();
    size_t size() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::shared_ptr<const SoundData>, std::less<>> entries_;
};

} // namespace engine
