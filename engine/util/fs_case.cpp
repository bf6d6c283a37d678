/*
 * Finds the spelling under which a path exists when its letter case may differ from the one asked
 * for. The walk in resolveCase knows nothing of the disk: it asks a NameTree whether a path exists
 * and what a folder lists. The on-disk functions feed it lstat and listFolder, turn a folded or
 * ambiguous result into a warning, and hand back just the path.
 */
#include "engine/util/fs_case.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"

#include <sys/stat.h>

namespace engine::fs {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// lstat does not follow links, so a dangling link counts as an existing name and is not swapped
// for a differently cased neighbour.
bool existsOnDisk(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// An unreadable folder becomes an empty list, which resolveCase then reports as Missing.
std::vector<std::string> listOnDisk(const std::string& folder) {
    return listFolder(folder).value_or(std::vector<std::string>{});
}

const NameTree& diskTree() {
    static const NameTree tree{existsOnDisk, listOnDisk};
    return tree;
}

std::string resolveLogged(const std::string& path, bool parentOnly) {
    CaseResolution found = resolveCase(path, diskTree(), parentOnly);
    if (found.match == CaseMatch::Folded) {
        warnOnce("fs-case:" + path, "\"" + path + "\" not found; using \"" + found.path +
                                        "\", whose letter case differs");
    } else if (found.match == CaseMatch::Ambiguous) {
        warnOnce("fs-case-ambiguous:" + path,
                 "\"" + path + "\" not found, and several names match it ignoring letter case");
    }
    return found.path;
}

} // namespace

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Zero means equal apart from ASCII case, not identical. Bytes compare as unsigned, so UTF-8 bytes
// sort after ASCII.
int compareIgnoreAsciiCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CaseResolution resolveCase(std::string_view path, const NameTree& tree, bool parentOnly) {
    std::string asked(path);
    if (!parentOnly && tree.exists(asked)) {
        return {CaseMatch::Exact, asked};
    }
    std::vector<std::string_view> parts = pathComponents(path);
    std::string resolved = (!path.empty() && path.front() == '/') ? "/" : "";
    bool folded = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        bool last = i + 1 == parts.size();
        std::string candidate = resolved + std::string(part);
        // Folder listings leave out "." and "..", so looking them up there could never match.
        bool keepAsIs = part == "." || part == ".." || (parentOnly && last);
        if (!keepAsIs && !tree.exists(candidate)) {
            std::string folder = resolved;
            if (folder.size() > 1 && folder.back() == '/') {
                folder.pop_back();
            }
            std::string match;
            int matches = 0;
            for (const std::string& name : tree.list(folder)) {
                if (equalsIgnoreAsciiCase(name, part)) {
                    match = name;
                    ++matches;
                }
            }
            // With "songs" and "Inst.ogg" on disk, "Songs/inst.ogg" folds twice and gives
            // "songs/Inst.ogg". If "INST.ogg" were there too, the second step would count 2 and
            // the path would come back as asked, with the first fold dropped as well.
            if (matches != 1) {
                return {matches == 0 ? CaseMatch::Missing : CaseMatch::Ambiguous, asked};
            }
            candidate = resolved + match;
            folded = true;
        }
        resolved = last ? candidate : candidate + "/";
    }
    if (parts.empty()) {
        return {CaseMatch::Missing, asked};
    }
    return {folded ? CaseMatch::Folded : CaseMatch::Exact, resolved};
}

std::string resolveCaseOnDisk(const std::string& path) {
    return resolveLogged(path, false);
}

std::string resolveParentCaseOnDisk(const std::string& path) {
    return resolveLogged(path, true);
}

} // namespace engine::fs
