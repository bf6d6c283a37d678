#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Name matching that forgives letter case: content and charts name files as "Inst.ogg",
// "CASUAL.TTF" or with a song's displayed case, while Linux compares names exactly.
namespace engine::fs {

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);
int compareIgnoreAsciiCase(std::string_view a, std::string_view b);

// A tree of names to resolve in: the disk, or an asset library's file index.
struct NameTree {
    // Whether the exact path names an entry.
    std::function<bool(const std::string& path)> exists;
    // Entry names of a folder; "" is the tree's top ("." on disk), "/" the file-system root.
    std::function<std::vector<std::string>(const std::string& folder)> list;
};

enum class CaseMatch { Exact, Folded, Missing, Ambiguous };

struct CaseResolution {
    CaseMatch match = CaseMatch::Missing;
    // The path to use: the resolved one when found, else the path as asked.
    std::string path;
};

// Exact path first; else, component by component, the exact name or the one entry whose name
// equals it ignoring ASCII case. Two or more such entries make the component ambiguous, and only
// the exact name counts. `parentOnly` leaves the last component as it is (for files to create).
CaseResolution resolveCase(std::string_view path, const NameTree& tree, bool parentOnly = false);

// The same on disk, logged once per path when case was folded or was ambiguous.
std::string resolveCaseOnDisk(const std::string& path);
std::string resolveParentCaseOnDisk(const std::string& path);

} // namespace engine::fs
