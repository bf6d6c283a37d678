#pragma once

#include "engine/assets/asset_cache.hpp"
#include "engine/assets/asset_future.hpp"
#include "engine/assets/asset_id.hpp"
#include "engine/assets/asset_library.hpp"
#include "engine/assets/asset_type.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Image;

using LibraryPtr = std::shared_ptr<const AssetLibrary>;

// Asset libraries by name, the identifiers that address their files, the getters and the caches.
// Every disk path is relative to the base directory. Thread-safe, except the futures, which are
// created and completed on the main thread.
//
// Ids, whatever their source, never reach a file outside their library root or the base
// directory: refused ids count as missing. A missing or unreadable asset is logged once per id and
// gives an empty result.
class AssetStore {
public:
    // "" (the default) means the working directory at the time of use.
    void setBaseDirectory(std::string folder);
    std::string baseDirectory() const;
    // The base directory joined with a path relative to it; no checks.
    std::string diskPath(std::string_view relative) const;

    // rootPath + "manifest/<name>.json".
    static std::string manifestPath(std::string_view rootPath, std::string_view library);

    // Records where a library's manifest is (relative to the base directory unless absolute).
    // Registering a name again replaces its manifest path.
    void registerLibrary(const std::string& name, const std::string& manifestPath);
    std::vector<std::string> registeredLibraries() const;
    std::optional<std::string> libraryManifestPath(std::string_view name) const;

    // Loads a registered library: reads its manifest and scans its root. A missing or damaged
    // manifest is logged and the library is read from the folder "assets/<name>/" instead.
    // Loading a loaded library returns it. Null (logged) for a name that is not registered.
    LibraryPtr loadLibraryNow(const std::string& name);
    AssetFuture<LibraryPtr> loadLibrary(const std::string& name);
    // Adds a library built elsewhere; a library of the same name stays.
    void addLibrary(LibraryPtr library);
    LibraryPtr getLibrary(std::string_view name) const;
    bool hasLibrary(std::string_view name) const;

    // True when the id's library is loaded, the file is in its index and the type matches
    // (assetTypeMatches). Ids of libraries that are not loaded answer false.
    bool exists(std::string_view id, std::optional<AssetType> type = std::nullopt) const;
    std::optional<AssetType> typeOf(std::string_view id) const;

    // The checked disk path of the asset; for libraries that are not loaded, the file in the
    // folder "assets/<lib>/" on disk.
    std::optional<std::string> getPath(std::string_view id) const;
    // Raw UTF-8 text without a leading byte-order mark; line ends as they are. Text assets of
    // loaded libraries are read once and kept for the run; other files are read every time.
    std::optional<std::string> getText(std::string_view id);
    std::optional<std::vector<uint8_t>> getBytes(std::string_view id) const;
    // Decoded and cached by id. Safe on a worker thread (no GL work). A file that does not decode
    // is logged once and then answers null without being read again.
    std::shared_ptr<const Image> getImage(std::string_view id, bool useCache = true);
    // The file's bytes with their decoded pixels, neither kept here: for a holder that keeps the
    // bytes and decodes again when it needs the pixels. Undecodable files as for getImage.
    struct ImageFile {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::shared_ptr<Image> image;
    };
    ImageFile getImageFile(std::string_view id);
    // The compressed bytes of a sound, cached by id for the run.
    SoundBytes getSoundBytes(std::string_view id, bool useCache = true);
    AssetFuture<SoundBytes> loadSound(std::string_view id);

    AssetCache& cache() { return cache_; }
    const AssetCache& cache() const { return cache_; }

private:
    struct Location {
        AssetId id; // letter case resolved for loaded libraries
        LibraryPtr library;
        const AssetEntry* entry = nullptr;
        std::string root; // the library root, relative to the base directory
    };

    std::optional<Location> locate(std::string_view id, bool logMissing) const;
    std::optional<std::string> checkedDiskPath(const Location& where) const;
    std::optional<std::vector<uint8_t>> readBytes(const Location& where) const;
    template <typename Ptr, typename Find, typename Add, typename Load>
    Ptr cachedOrLoaded(std::string_view id, bool useCache, Find find, Add add, Load load) const;
    std::string logKey(std::string_view kind, std::string_view id) const;
    std::vector<std::string> excludedFoldersFor(const std::string& name,
                                                const std::string& root) const;

    mutable std::shared_mutex mutex_;
    std::string base_;
    std::vector<std::pair<std::string, std::string>> registered_; // name → manifest path
    std::vector<std::pair<std::string, LibraryPtr>> libraries_;   // in load order
    AssetCache cache_;
    mutable std::mutex failedMutex_;
    std::set<std::string> failedImages_;
};

} // namespace engine
