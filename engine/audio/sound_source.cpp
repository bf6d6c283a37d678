/*
 * Turns a sound source into sound data. Ids go through the installed loader, or by default through
 * the asset layer or the disk with the global cache in front; bytes are decoded at each load() and
 * ready data is handed back as it is.
 */
#include "engine/audio/sound_source.hpp"

#include "engine/assets/asset_id.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_cache.hpp"
#include "engine/util/log.hpp"

#include <filesystem>
#include <mutex>

namespace engine {
namespace {

// A static inside a function is built at first use, so loading works even during the static
// initialisation of other files.
std::mutex& loaderLock() {
    static std::mutex lock;
    return lock;
}

SoundLoader& loader() {
    static SoundLoader current;
    return current;
}

} // namespace

SoundSource::SoundSource(std::string id) : kind_(Kind::Id), name_(std::move(id)) {}

// Building a std::string from a null pointer is undefined, so null becomes an empty id. The kind
// is still Id, so load() asks the loader.
SoundSource::SoundSource(const char* id) : SoundSource(std::string(id != nullptr ? id : "")) {}

SoundSource SoundSource::fromBytes(std::vector<uint8_t> bytes, std::string name) {
    return fromBytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                     std::move(name));
}

SoundSource SoundSource::fromBytes(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                   std::string name) {
    SoundSource source;
    source.kind_ = Kind::Bytes;
    source.bytes_ = std::move(bytes);
    source.name_ = std::move(name);
    return source;
}

SoundSource SoundSource::fromData(std::shared_ptr<const SoundData> data) {
    SoundSource source;
    source.kind_ = Kind::Data;
    // The name has to be read before the next line moves the pointer away.
    source.name_ = data != nullptr ? data->name() : "";
    source.data_ = std::move(data);
    return source;
}

std::shared_ptr<const SoundData> SoundSource::load() const {
    switch (kind_) {
    case Kind::None:
        return nullptr;
    case Kind::Id:
        return loadSoundById(name_);
    case Kind::Bytes:
        return SoundData::fromBytes(bytes_, name_);
    case Kind::Data:
        return data_;
    }
    return nullptr;
}

void setSoundLoader(SoundLoader newLoader) {
    std::lock_guard guard(loaderLock());
    loader() = std::move(newLoader);
}

std::shared_ptr<const SoundData> loadSoundById(const std::string& id) {
    SoundLoader custom;
    {
        std::lock_guard guard(loaderLock());
        // The loader is copied under the lock and called outside it, so a slow load does not hold
        // up other threads and a loader may itself call these functions without deadlock.
        custom = loader();
    }
    return custom ? custom(id) : loadSoundFromAssets(id);
}

std::shared_ptr<const SoundData> loadSoundFromAssets(const std::string& id) {
    // Absolute and other non-asset paths (tools, tests) are read from disk as they stand.
    if (!parseAssetId(id)) {
        return loadSoundFromDisk(id);
    }
    SoundCache& cache = SoundCache::global();
    if (cache.known(id)) {
        return cache.get(id);
    }
    SoundBytes bytes = Assets::getSoundBytes(id);
    if (!bytes) {
        // Nothing is cached on this path, so the next request asks the asset layer again.
        return nullptr; // the asset layer has logged it
    }
    auto data = SoundData::fromBytes(bytes, id);
    cache.put(id, data);
    return data;
}

std::shared_ptr<const SoundData> loadSoundFromDisk(const std::string& path) {
    SoundCache& cache = SoundCache::global();
    if (cache.known(path)) {
        return cache.get(path);
    }
    std::error_code error;
    // The error_code overload reports a failed query as false where the other one would throw. A
    // missing file is not cached, so one that appears later is found.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        warnOnce("sound-missing:" + path, "sound " + path + ": file not found");
        return nullptr;
    }
    auto data = SoundData::fromFile(path);
    cache.put(path, data);
    return data;
}

} // namespace engine
