#pragma once

#include "engine/gfx/bitmap_data.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// A bitmap under a cache key. Sprites and frame collections hold graphics; the cache only decides
// whether a key finds it again.
class Graphic {
public:
    Graphic(std::string key, std::shared_ptr<BitmapData> bitmap, bool persist)
        : persist(persist), key_(std::move(key)), bitmap_(std::move(bitmap)) {}

    const std::string& key() const { return key_; }
    const std::shared_ptr<BitmapData>& bitmap() const { return bitmap_; }
    int width() const { return bitmap_ ? bitmap_->width() : 0; }
    int height() const { return bitmap_ ? bitmap_->height() : 0; }

    // Kept in the cache across state switches.
    bool persist;
    bool destroyOnNoUse = true;

    // Frame collections made from it that are alive: the sprites that can draw it.
    int useCount() const { return users_.load(); }
    void addUser() { users_.fetch_add(1); }
    void removeUser() { users_.fetch_sub(1); }

private:
    std::atomic<int> users_{0};
    std::string key_;
    std::shared_ptr<BitmapData> bitmap_;
};

// Graphics by key (`G::bitmap()`). Thread-safe; does no GL work.
class GraphicCache {
public:
    // Applies to every graphic added later.
    static std::atomic<bool> defaultPersist;

    // Returns the graphic cached under the key (the bitmap's own key, else a generated one)
    // unless `unique`, which always makes a new graphic under a fresh key ("<key>#<n>"), so that
    // later shared requests of the key never find it.
    std::shared_ptr<Graphic> add(std::shared_ptr<BitmapData> bitmap, bool unique = false,
                                 const std::string& key = "");
    std::shared_ptr<Graphic> get(const std::string& key) const;
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    // A solid w × h bitmap, shared under "solid:<w>x<h>:<argb>" unless unique or keyed.
    std::shared_ptr<Graphic> solid(int width, int height, uint32_t argb, bool unique = false,
                                   const std::string& key = "");
    // Drops graphics that do not persist (holders keep theirs).
    void clearNonPersistent();
    // For the graphics that stay cached while no sprite uses them: frees their GPU copies, and
    // the decoded pixels of those that can decode their file again. Main thread.
    void releaseUnused();
    // Bytes of decoded pixels that cached graphics hold and could decode again from their file.
    size_t restorablePixelBytes() const;
    // Cached graphics that some sprite uses.
    size_t usedCount() const;
    void clear();
    size_t size() const;

private:
    std::string freshKey(const std::string& base) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Graphic>> graphics_;
    size_t counter_ = 0;
};

} // namespace engine
