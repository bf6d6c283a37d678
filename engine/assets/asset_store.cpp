// Identifier resolution and the getters.
#include "engine/assets/asset_store.hpp"

#include "engine/gfx/image.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/fs_case.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"

#include <mutex>

namespace engine {
namespace {

// The part of `path` below `root` ("assets/shared/"), accepting the root in another letter case.
std::optional<std::string> belowRoot(const std::string& path, const std::string& root) {
    // A path no longer than the root names nothing below it; the test also keeps the view within
    // the string. With root "assets/shared/" (14 characters), "Assets/Shared/a.png" gives "a.png".
    if (path.size() <= root.size()) {
        return std::nullopt;
    }
    std::string_view head(path.data(), root.size());
    if (head != root && !fs::equalsIgnoreAsciiCase(head, root)) {
        return std::nullopt;
    }
    return path.substr(root.size());
}

// Strips one leading UTF-8 mark, three bytes long; shorter text passes through unchanged.
std::string withoutByteOrderMark(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

} // namespace

// The base directory is part of the key, so a problem already logged under one base is logged
// again after the base changes.
std::string AssetStore::logKey(std::string_view kind, std::string_view id) const {
    return std::string(kind) + ":" + baseDirectory() + "\n" + std::string(id);
}

// Turns an id into a library, an index entry and a corrected path. For a library that is not
// loaded, entry stays null and nothing has been checked on disk yet; checkedDiskPath does that
// later.
std::optional<AssetStore::Location> AssetStore::locate(std::string_view id, bool logMissing) const {
    std::string reason;
    std::optional<AssetId> parsed = parseAssetId(id, &reason);
    if (!parsed) {
        // A refused id has no canonical form, so the raw text is the key. This is logged even when
        // logMissing is false.
        warnOnce(logKey("asset-refused", id),
                 "refused asset id \"" + fs::printablePath(id) + "\": " + reason);
        return std::nullopt;
    }
    auto missing = [&]() -> std::optional<Location> {
        if (logMissing) {
            warnOnce(logKey("asset-missing", parsed->canonical()),
                     "asset \"" + parsed->canonical() + "\" not found");
        }
        return std::nullopt;
    };
    Location where;
    where.library = getLibrary(parsed->library);
    // A loaded library may have a root set by its manifest; otherwise the default folder for the
    // name is assumed.
    std::string root = where.library ? where.library->root() : defaultLibraryRoot(parsed->library);
    std::optional<std::string> relative = belowRoot(parsed->path, root);
    if (!relative) {
        return missing();
    }
    if (where.library) {
        std::optional<std::string> indexed = where.library->find(*relative);
        if (!indexed) {
            return missing();
        }
        // From here the path has the index's letter case, and the id is rebuilt with the root's
        // own spelling, so differently typed ids end in one cache key. The entry pointer remains
        // valid because Location also holds the library.
        relative = indexed;
        where.entry = where.library->entry(*indexed);
    }
    where.id = AssetId{parsed->library, root + *relative};
    where.root = root;
    return where;
}

// Runs on each read, not just at load time, since links on disk can change after the scan. The
// containment test uses the real path with links followed, but the unresolved path is what callers
// receive.
std::optional<std::string> AssetStore::checkedDiskPath(const Location& where) const {
    std::string base = baseDirectory();
    // The base is empty or ends in "/", so plain joining is enough.
    std::string disk = base + where.id.path;
    // A loaded library's index already has the file's own letter case.
    if (!where.library) {
        disk = fs::resolveCaseOnDisk(disk);
    }
    std::optional<std::string> real = fs::realPath(disk);
    if (!real) {
        warnOnce(logKey("asset-missing", where.id.canonical()),
                 "asset \"" + where.id.canonical() + "\" not found (no file \"" + disk + "\")");
        return std::nullopt;
    }
    // Being inside either folder suffices, the same rule the library scan applies to links.
    std::optional<std::string> realRoot = fs::realPath(base + where.root);
    std::optional<std::string> realBase = fs::realPath(base);
    bool inside = (realRoot && fs::isInsideFolder(*real, *realRoot)) ||
                  (realBase && fs::isInsideFolder(*real, *realBase));
    if (!inside) {
        warnOnce(logKey("asset-outside", where.id.canonical()),
                 "refused asset \"" + where.id.canonical() + "\": \"" + disk +
                     "\" leads outside the asset folders");
        return std::nullopt;
    }
    return disk;
}

// An empty file gives an empty vector, which differs from the nullopt of a failure.
std::optional<std::vector<uint8_t>> AssetStore::readBytes(const Location& where) const {
    std::optional<std::string> disk = checkedDiskPath(where);
    if (!disk) {
        return std::nullopt;
    }
    // The file was found a moment ago, but it can still be unreadable or removed in between.
    try {
        return fs::getBytes(*disk);
    } catch (const fs::Error& error) {
        warnOnce(logKey("asset-unreadable", where.id.canonical()),
                 "asset \"" + where.id.canonical() + "\" could not be read: " + error.what());
        return std::nullopt;
    }
}

// Answers from the index alone. A missing file is not logged, because asking is not an error.
bool AssetStore::exists(std::string_view id, std::optional<AssetType> type) const {
    std::optional<Location> where = locate(id, false);
    return where && where->entry && assetTypeMatches(where->entry->type, type);
}

std::optional<AssetType> AssetStore::typeOf(std::string_view id) const {
    std::optional<Location> where = locate(id, false);
    if (!where || !where->entry) {
        return std::nullopt;
    }
    return where->entry->type;
}

std::optional<std::string> AssetStore::getPath(std::string_view id) const {
    std::optional<Location> where = locate(id, true);
    return where ? checkedDiskPath(*where) : std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetStore::getBytes(std::string_view id) const {
    std::optional<Location> where = locate(id, true);
    return where ? readBytes(*where) : std::nullopt;
}

// Shared path of the cached getters. The first lookup uses the id as given and skips parsing when
// it is already canonical; the second uses the canonical key, so "preload:assets/a.png" finds what
// was stored as "assets/a.png". With useCache false the cache is neither read nor filled.
template <typename Ptr, typename Find, typename Add, typename Load>
Ptr AssetStore::cachedOrLoaded(std::string_view id, bool useCache, Find find, Add add,
                               Load load) const {
    if (useCache) {
        if (Ptr cached = find(std::string(id))) {
            return cached;
        }
    }
    std::optional<Location> where = locate(id, true);
    if (!where) {
        return nullptr;
    }
    // The same file may be asked for in another spelling ("preload:", letter case).
    std::string key = where->id.canonical();
    if (useCache) {
        if (Ptr cached = find(key)) {
            return cached;
        }
    }
    // mutex_ is not held while loading, so two threads may load the same key at once. A failed
    // load is not added, and the caller receives whatever add returns.
    Ptr loaded = load(*where, key);
    return (useCache && loaded) ? add(*where, key, std::move(loaded)) : loaded;
}

std::optional<std::string> AssetStore::getText(std::string_view id) {
    TextPtr text = cachedOrLoaded<TextPtr>(
        id, true, [this](const std::string& key) { return cache_.text(key); },
        [this](const Location& where, const std::string& key, TextPtr loaded) {
            // Files beside the indexed ones (unloaded libraries, binary assets) may change.
            bool kept = where.library && where.entry && where.entry->type == AssetType::Text;
            return kept ? cache_.addText(key, std::move(loaded)) : loaded;
        },
        [this](const Location& where, const std::string&) -> TextPtr {
            std::optional<std::vector<uint8_t>> bytes = readBytes(where);
            if (!bytes) {
                return nullptr;
            }
            // The mark is removed before caching, so cached text does not have it either.
            return std::make_shared<const std::string>(
                withoutByteOrderMark(std::string(bytes->begin(), bytes->end())));
        });
    // The caller gets its own copy. An empty file yields an empty string, not nullopt.
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::shared_ptr<const Image> AssetStore::getImage(std::string_view id, bool useCache) {
    return cachedOrLoaded<std::shared_ptr<const Image>>(
        id, useCache, [this](const std::string& key) { return cache_.image(key); },
        [this](const Location&, const std::string& key, std::shared_ptr<const Image> image) {
            return cache_.addImage(key, std::move(image));
        },
        [this](const Location& where, const std::string& key) -> std::shared_ptr<const Image> {
            {
                // The lock covers just the set lookup, so a slow read or decode does not hold up
                // other threads. The set is consulted even when useCache is false.
                std::lock_guard lock(failedMutex_);
                if (failedImages_.count(key) != 0) {
                    return nullptr;
                }
            }
            std::optional<std::vector<uint8_t>> bytes = readBytes(where);
            if (!bytes) {
                return nullptr;
            }
            std::shared_ptr<const Image> image = Image::decode(*bytes, key);
            // Only a decoding failure is remembered. A file that could not be read is tried again
            // on the next call.
            if (!image) {
                std::lock_guard lock(failedMutex_);
                failedImages_.insert(key);
            }
            return image;
        });
}

// Bypasses the image cache but shares failedImages_ with getImage under the same canonical key, so
// a decoding failure in one spares the other the read. Either both members are set or both are
// null.
AssetStore::ImageFile AssetStore::getImageFile(std::string_view id) {
    std::optional<Location> where = locate(id, true);
    if (!where) {
        return {};
    }
    const std::string key = where->id.canonical();
    {
        std::lock_guard lock(failedMutex_);
        if (failedImages_.count(key) != 0) {
            return {};
        }
    }
    std::optional<std::vector<uint8_t>> bytes = readBytes(*where);
    if (!bytes) {
        return {};
    }
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    std::shared_ptr<Image> image = Image::decode(*file, key);
    if (!image) {
        std::lock_guard lock(failedMutex_);
        failedImages_.insert(key);
        return {};
    }
    return {std::move(file), std::move(image)};
}

// Unlike text, sound bytes are offered to the cache whether or not the library is loaded.
SoundBytes AssetStore::getSoundBytes(std::string_view id, bool useCache) {
    return cachedOrLoaded<SoundBytes>(
        id, useCache, [this](const std::string& key) { return cache_.sound(key); },
        [this](const Location&, const std::string& key, SoundBytes bytes) {
            return cache_.addSound(key, std::move(bytes));
        },
        [this](const Location& where, const std::string&) -> SoundBytes {
            std::optional<std::vector<uint8_t>> bytes = readBytes(where);
            if (!bytes) {
                return nullptr;
            }
            return std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        });
}

// Reads the file before returning, so the future is already completed or failed when the caller
// gets it.
AssetFuture<SoundBytes> AssetStore::loadSound(std::string_view id) {
    ensureAssetCompletionHook();
    AssetFuture<SoundBytes> future;
    if (SoundBytes bytes = getSoundBytes(id)) {
        future.complete(bytes);
    } else {
        future.fail("There is no sound asset with an id of \"" + fs::printablePath(id) + "\"");
    }
    return future;
}

} // namespace engine
