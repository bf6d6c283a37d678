/*
 * Keeps images, texts and sounds in three maps behind one mutex. Ids pass through keyOf before a
 * lookup or insert, so different spellings of an asset meet in one entry. The set methods replace
 * an entry, while the add methods keep the first one. Null is never stored, so a null result means
 * "not cached". The mutex is not recursive, so a method holding it must not call another that
 * locks.
 */
#include "engine/assets/asset_cache.hpp"

#include "engine/assets/asset_id.hpp"
#include "engine/gfx/image.hpp"

namespace engine {
namespace {

// "preload:assets/x.png", "assets//x.png" and "assets/x.png" name one entry.
std::string keyOf(const std::string& id) {
    // An id that does not parse is its own key, so such an entry is found again only by exactly
    // the same text.
    std::optional<AssetId> parsed = parseAssetId(id);
    return parsed ? parsed->canonical() : id;
}

} // namespace

// The answer may be out of date once the lock is released; to use the image, call image() and test
// the result for null.
bool AssetCache::hasImage(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return images_.count(keyOf(id)) != 0;
}

std::shared_ptr<const Image> AssetCache::image(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = images_.find(keyOf(id));
    return it != images_.end() ? it->second : nullptr;
}

// Null is ignored and does not remove an existing entry; removeImage does that.
void AssetCache::setImage(const std::string& id, std::shared_ptr<const Image> image) {
    if (!image) {
        return;
    }
    std::lock_guard lock(mutex_);
    images_[keyOf(id)] = std::move(image);
}

std::shared_ptr<const Image> AssetCache::addImage(const std::string& id,
                                                  std::shared_ptr<const Image> image) {
    if (!image) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // try_emplace inserts only when the key is new, and first points to the entry either way. When
    // two threads bring the same image, both get the one stored first.
    return images_.try_emplace(keyOf(id), std::move(image)).first->second;
}

// Drops only the cache's own reference; a caller still holding the image can go on using it.
bool AssetCache::removeImage(const std::string& id) {
    std::lock_guard lock(mutex_);
    return images_.erase(keyOf(id)) != 0;
}

void AssetCache::clearImages() {
    std::lock_guard lock(mutex_);
    images_.clear();
}

// Returns a copy of the keys in sorted order, so the ids are the canonical ones and may differ
// from the text passed in.
std::vector<std::string> AssetCache::imageIds() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    ids.reserve(images_.size());
    for (const auto& [id, image] : images_) {
        ids.push_back(id);
    }
    return ids;
}

bool AssetCache::hasText(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return texts_.count(keyOf(id)) != 0;
}

TextPtr AssetCache::text(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = texts_.find(keyOf(id));
    return it != texts_.end() ? it->second : nullptr;
}

// Callers should go on with the returned pointer, which may be an earlier text and not their own.
TextPtr AssetCache::addText(const std::string& id, TextPtr text) {
    if (!text) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    return texts_.try_emplace(keyOf(id), std::move(text)).first->second;
}

bool AssetCache::hasSound(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return sounds_.count(keyOf(id)) != 0;
}

SoundBytes AssetCache::sound(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = sounds_.find(keyOf(id));
    return it != sounds_.end() ? it->second : nullptr;
}

void AssetCache::setSound(const std::string& id, SoundBytes bytes) {
    if (!bytes) {
        return;
    }
    std::lock_guard lock(mutex_);
    sounds_[keyOf(id)] = std::move(bytes);
}

// Unlike setSound, leaves bytes already stored under the id in place and returns them.
SoundBytes AssetCache::addSound(const std::string& id, SoundBytes bytes) {
    if (!bytes) {
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    return sounds_.try_emplace(keyOf(id), std::move(bytes)).first->second;
}

uint64_t AssetCache::soundBytesTotal() const {
    std::lock_guard lock(mutex_);
    uint64_t total = 0;
    for (const auto& [id, bytes] : sounds_) {
        // No null check is needed, since setSound and addSound both turn null away.
        total += bytes->size();
    }
    return total;
}

// One lock covers all three maps, so other threads never see a half-cleared cache.
void AssetCache::clear() {
    std::lock_guard lock(mutex_);
    images_.clear();
    texts_.clear();
    sounds_.clear();
}

} // namespace engine
