/*
 * Turns an image and an atlas description into a frame collection, parsing each pair once while
 * its frames are in use. load finds out whether it was given text or an asset id, resolves the
 * image, asks the cache, and only then parses and stores. Failures return null after a warning
 * that is given once per key. The cache is shared by the whole process and locks its mutex in each
 * method.
 */
#include "engine/anim/atlas_frames.hpp"

#include "engine/assets/assets.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

enum class AtlasKind { Sparrow, Packer };

const char* kindName(AtlasKind kind) {
    return kind == AtlasKind::Sparrow ? "Sparrow atlas" : "packer atlas";
}

// Frames shared per (graphic, description). Entries hold nothing alive: once every sprite let
// go of a collection it is parsed again next time.
class AtlasCache {
public:
    std::shared_ptr<FrameCollection> find(const std::shared_ptr<Graphic>& graphic,
                                          const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            return nullptr;
        }
        // Locking yields an owning pointer, so the collection cannot vanish between the check and
        // the return.
        auto frames = it->second.frames.lock();
        // A graphic re-made under the same key after a cache clear is another image.
        if (!frames || frames->parent() != graphic) {
            entries_.erase(it);
            return nullptr;
        }
        return frames;
    }
    void store(const std::string& key, const std::shared_ptr<FrameCollection>& frames) {
        std::lock_guard lock(mutex_);
        // Dead entries are swept only when the map reaches the threshold, which then moves to
        // twice the survivors, at least 64. With 50 left the next sweep comes at 100, with 10 left
        // at 64, so most stores cost no sweep.
        if (entries_.size() >= pruneAt_) {
            std::erase_if(entries_, [](const auto& e) { return e.second.frames.expired(); });
            pruneAt_ = std::max<size_t>(64, entries_.size() * 2);
        }
        entries_[key] = Entry{frames};
    }
    size_t liveCount() {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const auto& [key, entry] : entries_) {
            n += !entry.frames.expired();
        }
        return n;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    struct Entry {
        std::weak_ptr<FrameCollection> frames;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    size_t pruneAt_ = 64;
};

AtlasCache& cache() {
    // Built on first use; the language makes this initialisation safe across threads.
    static AtlasCache instance;
    return instance;
}

// Tells description text from an asset id. For XML the first 64 bytes are enough, and a UTF-8 byte
// order mark before the "<" is skipped. Packer text is recognised by "=" or a line break anywhere,
// so an asset id containing either is taken as text.
bool looksLikeContent(AtlasKind kind, std::string_view text) {
    std::string start = str::ltrim(text.substr(0, 64));
    if (start.rfind("\xEF\xBB\xBF", 0) == 0) {
        start = str::ltrim(start.substr(3));
    }
    if (kind == AtlasKind::Sparrow) {
        return !start.empty() && start[0] == '<';
    }
    return text.find('=') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

std::shared_ptr<FrameCollection> load(AtlasKind kind, const ImageSource& image,
                                      const std::string& description) {
    if (description.empty()) {
        warnOnce(std::string("atlas-empty:") + kindName(kind),
                 std::string(kindName(kind)) + " of " + image.describe() +
                     ": no description given; no frames");
        return nullptr;
    }
    bool inline_ = looksLikeContent(kind, description);
    std::string what = std::string(kindName(kind)) + " " +
                       (inline_ ? image.describe() : "\"" + description + "\"");
    // Resolved before the description is read, because the graphic's key is part of the cache key.
    std::shared_ptr<Graphic> graphic = image.resolve();
    if (!graphic || !graphic->bitmap()) {
        warnOnce("atlas-image:" + what + image.describe(),
                 what + ": no image (" + image.describe() + "); no frames");
        return nullptr;
    }
    std::optional<std::string> text;
    if (inline_) {
        text = description;
    } else {
        text = Assets::getText(description);
        if (!text) {
            warnOnce("atlas-text:" + description, what + ": description not found; no frames");
            return nullptr;
        }
    }
    // The kind digit keeps the two formats apart, and the zero byte separates graphic key from
    // text, so "ab" with "c" differs from "a" with "bc". Holding the full text means a changed
    // description gets a new entry.
    std::string key = std::string(1, char('0' + int(kind))) + graphic->key() + '\0' + *text;
    if (auto cached = cache().find(graphic, key)) {
        return cached;
    }
    std::string error;
    auto frames = kind == AtlasKind::Sparrow ? AtlasFrames::parseSparrow(graphic, *text, &error)
                                             : AtlasFrames::parsePacker(graphic, *text, &error);
    if (!frames) {
        warnOnce("atlas-bad:" + key, what + ": " + error + "; no frames");
        return nullptr;
    }
    const double w = graphic->width(), h = graphic->height();
    // Only warns, and stops at the first such frame; the collection is still returned. A region
    // from x = 100 with width 50 on a 128 pixel wide image ends at 150 and is reported.
    for (const Frame& f : frames->frames()) {
        if (f.region.x < 0 || f.region.y < 0 || f.region.right() > w || f.region.bottom() > h) {
            warnOnce("atlas-outside:" + key,
                     what + ": frame \"" + f.name +
                         "\" reaches outside the image; edge pixels repeat");
            break;
        }
    }
    // Parsing ran without the lock, so two threads may both build the same collection; the later
    // store replaces the earlier entry.
    cache().store(key, frames);
    return frames;
}

} // namespace

std::shared_ptr<FrameCollection> AtlasFrames::fromSparrow(const ImageSource& image,
                                                          const std::string& xml) {
    return load(AtlasKind::Sparrow, image, xml);
}

std::shared_ptr<FrameCollection> AtlasFrames::fromPacker(const ImageSource& image,
                                                         const std::string& text) {
    return load(AtlasKind::Packer, image, text);
}

size_t AtlasFrames::cachedCount() {
    return cache().liveCount();
}

void AtlasFrames::clearCache() {
    cache().clear();
}

} // namespace engine
