#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Image;

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;
using TextPtr = std::shared_ptr<const std::string>;

// Decoded images, texts and compressed sound bytes by canonical asset id. Locked, so the start-up
// caching worker can fill it while the main thread reads. Sounds keep their compressed bytes
// (decoded when played) so that every song's tracks fit in memory; they stay for the whole run.
// The scene's graphic cache builds its textures from the images kept here.
class AssetCache {
public:
    bool hasImage(const std::string& id) const;
    std::shared_ptr<const Image> image(const std::string& id) const;
    void setImage(const std::string& id, std::shared_ptr<const Image> image);
    // Keeps an image already cached under the id (another thread was first) and returns it.
    std::shared_ptr<const Image> addImage(const std::string& id,
                                          std::shared_ptr<const Image> image);
    bool removeImage(const std::string& id);
    void clearImages();
    std::vector<std::string> imageIds() const;

    // Texts of loaded libraries (atlas descriptions, charts, lists), read once for the run.
    bool hasText(const std::string& id) const;
    TextPtr text(const std::string& id) const;
    TextPtr addText(const std::string& id, TextPtr text);

    bool hasSound(const std::string& id) const;
    SoundBytes sound(const std::string& id) const;
    void setSound(const std::string& id, SoundBytes bytes);
    SoundBytes addSound(const std::string& id, SoundBytes bytes);
    uint64_t soundBytesTotal() const;

    // Forgets everything (a fresh asset store, tests).
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Image>> images_;
    std::map<std::string, TextPtr> texts_;
    std::map<std::string, SoundBytes> sounds_;
};

} // namespace engine
