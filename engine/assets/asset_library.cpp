/*
 * Builds the in-memory index of one asset library by walking its folder on disk, then answers
 * lookups from that index without touching the disk again. Scanning starts by resolving the real
 * root and base folders, marks the root as visited and descends folder by folder, filling two maps
 * side by side: files with type and size, and folders with the names they contain. Lookups try the
 * file map first and use the folder map to match a path whose letter case differs. The maps change
 * only during the scan, before the library is handed out.
 */
#include "engine/assets/asset_library.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_case.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace engine {
namespace {

// The root is depth 0, so a folder at depth 64 is still scanned and one at 65 is logged and
// skipped. This bounds the recursion for real nesting; link loops end earlier through visited_.
constexpr int kMaxFolderDepth = 64;

// A folder that cannot be listed counts as empty. Sorting matters when one real folder can be
// reached by two names: the walk indexes it under the first it meets, so the result must not
// depend on the order the disk returns.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names = fs::listFolder(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Walks the library folder, following links only while they stay inside the root or the base
// directory, and visiting each real folder once so that a link loop ends.
class LibraryScanner {
public:
    LibraryScanner(AssetLibrary& library, std::string realRoot, std::string realBase,
                   const LibrarySource& source)
        : library_(library), realRoot_(std::move(realRoot)), realBase_(std::move(realBase)),
          source_(source) {}

    void walk(const std::string& diskFolder, const std::string& relativeFolder, int depth) {
        if (depth > kMaxFolderDepth) {
            logWarn("asset library \"" + source_.name + "\": folder \"" + diskFolder +
                    "\" is nested too deeply; not scanned");
            return;
        }
        for (const std::string& name : folderNames(diskFolder)) {
            if (!fs::normaliseRelative(name)) {
                continue; // a name no identifier can reach
            }
            std::string disk = diskFolder + "/" + name;
            std::string relative = relativeFolder.empty() ? name : relativeFolder + "/" + name;
            struct stat info {};
            // lstat describes the entry itself, so a link is still recognisable as one here. An
            // entry that has vanished since the listing is skipped.
            if (::lstat(disk.c_str(), &info) != 0) {
                continue;
            }
            if (S_ISLNK(info.st_mode) && !linkStaysInside(disk)) {
                continue;
            }
            // This second call follows the link, so the kind, size and inode used below are those
            // of the target.
            if (::stat(disk.c_str(), &info) != 0) {
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                // insert reports false for a folder already seen under another path. The exclusion
                // test runs first, so an excluded folder is not recorded as visited.
                if (isExcluded(relative) || !visited_.insert({info.st_dev, info.st_ino}).second) {
                    continue;
                }
                library_.folders_[relativeFolder].push_back(name);
                walk(disk, relative, depth + 1);
            } else if (S_ISREG(info.st_mode)) {
                // Type overrides are keyed by the path below the root; without one the type is
                // derived from the path.
                auto typed = source_.types.find(relative);
                AssetType type =
                    typed != source_.types.end() ? typed->second : assetTypeForPath(relative);
                // The name goes into folders_ as well as entries_, because the case-forgiving
                // lookup finds candidates in the first and confirms them in the second.
                library_.folders_[relativeFolder].push_back(name);
                library_.add(relative, {type, uint64_t(info.st_size)});
            }
        }
    }

    // Called for the root before the walk. Without it, a link pointing back at the root would be
    // descended into once and index the whole library again below the link's name.
    void markVisited(const std::string& folder) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0) {
            visited_.insert({info.st_dev, info.st_ino});
        }
    }

private:
    // A link that does not resolve is dropped without a log line. The root is tested besides the
    // base because the root may itself be a link to a folder elsewhere.
    bool linkStaysInside(const std::string& disk) const {
        std::optional<std::string> real = fs::realPath(disk);
        if (!real) {
            return false;
        }
        if (fs::isInsideFolder(*real, realRoot_) || fs::isInsideFolder(*real, realBase_)) {
            return true;
        }
        logWarn("asset library \"" + source_.name + "\": \"" + disk +
                "\" links outside the asset folders; left out");
        return false;
    }

    // Compares the whole path below the root: "shared" excludes that folder and, since the walk
    // does not enter it, its contents, but not "ui/shared".
    bool isExcluded(const std::string& relative) const {
        return std::find(source_.excludedFolders.begin(), source_.excludedFolders.end(),
                         relative) != source_.excludedFolders.end();
    }

    AssetLibrary& library_;
    std::string realRoot_;
    std::string realBase_;
    const LibrarySource& source_;
    // Device and inode together identify a real folder, whatever path led to it.
    std::set<std::pair<dev_t, ino_t>> visited_;
};

// The result is never null: a root that cannot be found gives an empty library.
std::shared_ptr<AssetLibrary> AssetLibrary::scan(LibrarySource source,
                                                 const std::string& baseDirectory) {
    std::shared_ptr<AssetLibrary> library(new AssetLibrary(std::move(source)));
    const LibrarySource& src = library->source_;
    std::string rootFolder = fs::joinPath(baseDirectory, src.root);
    // Roots end in "/", and the walk adds its own separator, so the trailing ones are cut. A root
    // of "/" alone is kept.
    while (rootFolder.size() > 1 && rootFolder.back() == '/') {
        rootFolder.pop_back();
    }
    std::optional<std::string> realRoot = fs::realPath(rootFolder);
    std::optional<std::string> realBase = fs::realPath(baseDirectory);
    if (!realRoot || !realBase || !fs::isDirectory(rootFolder)) {
        logWarn("asset library \"" + src.name + "\": folder \"" + rootFolder +
                "\" not found; the library is empty");
        return library;
    }
    LibraryScanner scanner(*library, *realRoot, *realBase, src);
    scanner.markVisited(rootFolder);
    scanner.walk(rootFolder, "", 0);
    return library;
}

// With "images/Logo.png" indexed, "Images/logo.PNG" misses the exact test, is matched one
// component at a time and returns "images/Logo.png" with a warning. The result is always a key of
// entries_, so it can be passed to entry().
std::optional<std::string> AssetLibrary::find(std::string_view relative) const {
    std::string asked(relative);
    if (entries_.count(asked) != 0) {
        return asked;
    }
    fs::NameTree tree{
        [this](const std::string& path) {
            return entries_.count(path) != 0 || folders_.count(path) != 0;
        },
        [this](const std::string& folder) {
            auto it = folders_.find(folder);
            return it != folders_.end() ? it->second : std::vector<std::string>{};
        },
    };
    fs::CaseResolution found = fs::resolveCase(asked, tree);
    if (found.match == fs::CaseMatch::Ambiguous) {
        warnOnce("asset-case-ambiguous:" + name() + ":" + asked,
                 "asset \"" + asked + "\" in library \"" + name() +
                     "\" not found, and several files match it ignoring letter case");
    }
    // A folded match may name a folder, which is no asset, hence the second test.
    if (found.match != fs::CaseMatch::Folded || entries_.count(found.path) == 0) {
        return std::nullopt;
    }
    warnOnce("asset-case:" + name() + ":" + asked,
             "asset \"" + asked + "\" in library \"" + name() + "\" not found; using \"" +
                 found.path + "\", whose letter case differs");
    return found.path;
}

// The pointer leads into the library's own map, so it is valid only while the library is alive.
const AssetEntry* AssetLibrary::entry(const std::string& relative) const {
    auto it = entries_.find(relative);
    return it != entries_.end() ? &it->second : nullptr;
}

void AssetLibrary::add(const std::string& relative, AssetEntry entry) {
    totalBytes_ += entry.bytes;
    entries_[relative] = entry;
}

} // namespace engine
