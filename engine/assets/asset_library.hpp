#pragma once

#include "engine/assets/asset_type.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AssetEntry {
    AssetType type = AssetType::Binary;
    uint64_t bytes = 0;
};

// What a library is built from: its root below the base directory, the manifest's type overrides,
// and the folders of other libraries that lie inside the root and are not part of this one.
struct LibrarySource {
    std::string name;
    std::string root; // ends in "/", e.g. "assets/shared/"
    bool preload = true;
    bool fromManifest = true; // false for the disk-backed stand-in of a failed manifest
    std::map<std::string, AssetType> types;
    std::vector<std::string> excludedFolders; // relative to the root, no trailing "/"
};

// A named set of files found by scanning the library root when the library is loaded. Immutable
// once built, so any thread may query it.
class AssetLibrary {
public:
    // Scans `baseDirectory` + root. Entries whose real path (links followed) leaves both the root
    // and the base directory are left out and logged.
    static std::shared_ptr<AssetLibrary> scan(LibrarySource source,
                                              const std::string& baseDirectory);

    const std::string& name() const { return source_.name; }
    const std::string& root() const { return source_.root; }
    bool preload() const { return source_.preload; }
    bool fromManifest() const { return source_.fromManifest; }

    // The indexed path for `relative` (to the root): the exact one, else the unique one that
    // differs only in letter case, component by component.
    std::optional<std::string> find(std::string_view relative) const;
    const AssetEntry* entry(const std::string& relative) const;

    const std::map<std::string, AssetEntry>& entries() const { return entries_; }
    uint64_t totalBytes() const { return totalBytes_; }

private:
    friend class LibraryScanner;
    explicit AssetLibrary(LibrarySource source) : source_(std::move(source)) {}
    void add(const std::string& relative, AssetEntry entry);

    LibrarySource source_;
    std::map<std::string, AssetEntry> entries_;
    // Folder ("" for the root) → names of the files and folders in it, for case-forgiving lookup.
    std::unordered_map<std::string, std::vector<std::string>> folders_;
    uint64_t totalBytes_ = 0;
};

} // namespace engine
