// Registration and loading of asset libraries.
#include "engine/assets/asset_store.hpp"

#include "engine/assets/library_manifest.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// The manifest's settings, or the disk-backed stand-in when it cannot be used.
LibrarySource sourceFromManifest(const std::string& name, const std::string& manifestDisk) {
    // The defaults are set first, so a failed manifest still leaves a usable source: the library's
    // default folder, preload on and no type overrides.
    LibrarySource source;
    source.name = name;
    source.root = defaultLibraryRoot(name);
    std::string problem;
    std::optional<LibraryManifest> manifest;
    try {
        // There are two ways to fail: an unreadable file throws, while damaged content returns an
        // empty result and fills in problem. Both end in the fallback below.
        manifest = parseLibraryManifest(fs::getContent(manifestDisk), &problem);
        if (!manifest) {
            problem = "manifest \"" + manifestDisk + "\" is damaged: " + problem;
        }
    } catch (const fs::Error& error) {
        problem = "manifest not loaded: " + std::string(error.what());
    }
    if (!manifest) {
        logWarn("asset library \"" + name + "\": " + problem + "; reading the folder \"" +
                source.root + "\" from disk instead");
        source.fromManifest = false;
        return source;
    }
    // The registered name wins because lookups and ids go by it. A manifest without a name is not
    // a mismatch.
    if (!manifest->name.empty() && manifest->name != name) {
        logWarn("asset library \"" + name + "\": manifest \"" + manifestDisk + "\" names \"" +
                manifest->name + "\"; kept as \"" + name + "\"");
    }
    for (const std::string& skipped : manifest->skipped) {
        logWarn("asset library \"" + name + "\": manifest entry \"" + fs::printablePath(skipped) +
                "\" has a refused path or an unknown type; ignored");
    }
    if (!manifest->root.empty()) {
        source.root = manifest->root;
    }
    source.preload = manifest->preload;
    source.types = std::move(manifest->types);
    return source;
}

} // namespace

// Adds the trailing "/" that the joins elsewhere rely on: "/game" becomes "/game/", and
// diskPath("assets/a.png") gives "/game/assets/a.png". An empty base stays empty. Libraries
// already loaded are not scanned again, so their index still describes the old base.
void AssetStore::setBaseDirectory(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    std::unique_lock lock(mutex_);
    base_ = std::move(folder);
}

// Returns a copy, since a reference would be read after the lock is released.
std::string AssetStore::baseDirectory() const {
    std::shared_lock lock(mutex_);
    return base_;
}

std::string AssetStore::diskPath(std::string_view relative) const {
    std::shared_lock lock(mutex_);
    return base_ + std::string(relative);
}

std::string AssetStore::manifestPath(std::string_view rootPath, std::string_view library) {
    return std::string(rootPath) + "manifest/" + std::string(library) + ".json";
}

// Replacing a path keeps the library's place in the list. It has no effect on a library that is
// already loaded.
void AssetStore::registerLibrary(const std::string& name, const std::string& manifestPath) {
    std::string library = canonicalLibraryName(name);
    std::unique_lock lock(mutex_);
    auto it = std::find_if(registered_.begin(), registered_.end(),
                           [&](const auto& entry) { return entry.first == library; });
    if (it != registered_.end()) {
        it->second = manifestPath;
    } else {
        registered_.emplace_back(library, manifestPath);
    }
}

std::vector<std::string> AssetStore::registeredLibraries() const {
    std::shared_lock lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, path] : registered_) {
        names.push_back(name);
    }
    return names;
}

std::optional<std::string> AssetStore::libraryManifestPath(std::string_view name) const {
    std::string library = canonicalLibraryName(name);
    std::shared_lock lock(mutex_);
    for (const auto& [registeredName, path] : registered_) {
        if (registeredName == library) {
            return path;
        }
    }
    return std::nullopt;
}

// Finds the folders of other libraries nested in this root. For root "assets/", a library "shared"
// at "assets/shared/" gives "shared". A library not yet loaded is judged by its default root, and
// one registered after the scan is not considered, so registration should come before loading.
std::vector<std::string> AssetStore::excludedFoldersFor(const std::string& name,
                                                        const std::string& root) const {
    std::vector<std::string> others;
    {
        // Names are copied and the lock is released before the loop below, because getLibrary
        // locks mutex_ itself and one thread must not lock a shared_mutex twice.
        std::shared_lock lock(mutex_);
        for (const auto& [other, path] : registered_) {
            others.push_back(other);
        }
        for (const auto& [other, library] : libraries_) {
            others.push_back(other);
        }
    }
    std::vector<std::string> excluded;
    for (const std::string& other : others) {
        if (other == name) {
            continue;
        }
        LibraryPtr loaded = getLibrary(other);
        std::string otherRoot = loaded ? loaded->root() : defaultLibraryRoot(other);
        // The longer-than test leaves out a library that shares exactly this root.
        if (otherRoot.size() > root.size() && otherRoot.compare(0, root.size(), root) == 0) {
            std::string folder = otherRoot.substr(root.size());
            // The scanner compares folders without their trailing "/", so it is cut here.
            folder.pop_back();
            // A library both registered and loaded appears twice in others.
            if (std::find(excluded.begin(), excluded.end(), folder) == excluded.end()) {
                excluded.push_back(folder);
            }
        }
    }
    return excluded;
}

// Reads the manifest, works out the exclusions, scans and then publishes the library. No lock is
// held across these steps, so the disk work does not block other threads.
LibraryPtr AssetStore::loadLibraryNow(const std::string& requested) {
    std::string name = canonicalLibraryName(requested);
    if (LibraryPtr loaded = getLibrary(name)) {
        return loaded;
    }
    std::optional<std::string> manifest = libraryManifestPath(name);
    // Registration does not check names, so this is where a name that is not plain is stopped
    // before it becomes part of a folder path.
    if (!manifest || !isPlainLibraryName(name)) {
        logError("there is no asset library registered as \"" + fs::printablePath(requested) +
                 "\"");
        return nullptr;
    }
    // The emptiness test must come first, as front() on an empty string is undefined.
    std::string manifestDisk =
        (!manifest->empty() && manifest->front() == '/') ? *manifest : diskPath(*manifest);
    LibrarySource source = sourceFromManifest(name, manifestDisk);
    // Needs the final root, so it follows the manifest, and must precede the scan, which takes
    // over the source.
    source.excludedFolders = excludedFoldersFor(name, source.root);
    LibraryPtr library = AssetLibrary::scan(std::move(source), baseDirectory());
    addLibrary(library);
    // Two threads may have scanned the same library. addLibrary keeps the first, and asking again
    // gives both callers that one object instead of their own.
    return getLibrary(name);
}

// The load runs to its end before this returns, so the future is already completed or failed.
AssetFuture<LibraryPtr> AssetStore::loadLibrary(const std::string& name) {
    ensureAssetCompletionHook();
    AssetFuture<LibraryPtr> future;
    if (LibraryPtr library = loadLibraryNow(name)) {
        future.complete(library);
    } else {
        future.fail("There is no asset library named \"" + name + "\"");
    }
    return future;
}

// A null pointer is ignored. The search and the insertion share one exclusive lock, so two threads
// cannot both add the same name.
void AssetStore::addLibrary(LibraryPtr library) {
    if (!library) {
        return;
    }
    std::unique_lock lock(mutex_);
    for (const auto& [name, existing] : libraries_) {
        if (name == library->name()) {
            return;
        }
    }
    libraries_.emplace_back(library->name(), library);
}

// Looks among loaded libraries only and does not trigger a load. The returned pointer keeps the
// library alive after the lock is released.
LibraryPtr AssetStore::getLibrary(std::string_view name) const {
    std::string library = canonicalLibraryName(name);
    std::shared_lock lock(mutex_);
    for (const auto& [loadedName, loaded] : libraries_) {
        if (loadedName == library) {
            return loaded;
        }
    }
    return nullptr;
}

bool AssetStore::hasLibrary(std::string_view name) const {
    return getLibrary(name) != nullptr;
}

} // namespace engine
