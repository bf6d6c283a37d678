/*
 * Checks and resolves paths in two stages: first by their text, then by where they lead on disk.
 * resolveInside joins the stages: normaliseRelative rejects bad text, resolveCaseOnDisk settles
 * letter case, and realPath with realPathForWrite follow links so that isInsideFolder can compare
 * two absolute paths. The order matters, because the textual check knows nothing of links and the
 * containment check needs links already followed.
 */
#include "engine/util/fs_path.hpp"

#include "engine/util/fs_case.hpp"
#include "engine/util/log.hpp"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace engine::fs {

std::string printablePath(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable; a newline becomes \x0A.
        if (u < 0x20 || u == 0x7F) {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> normaliseRelative(std::string_view path, std::string* reason) {
    auto refuse = [reason](const char* why) -> std::optional<std::string> {
        if (reason) {
            *reason = why;
        }
        return std::nullopt;
    };
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        // System calls take C strings, which end at the first NUL, so the path opened would be
        // shorter than the one checked here.
        if (u == 0) {
            return refuse("it holds a NUL character");
        }
        if (u < 0x20 || u == 0x7F) {
            return refuse("it holds a control character");
        }
        if (c == '\\') {
            return refuse("it holds a backslash");
        }
    }
    if (!path.empty() && path.front() == '/') {
        return refuse("it is an absolute path");
    }
    std::string out;
    for (std::string_view part : pathComponents(path)) {
        // Whole segments are compared, so "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") {
            return refuse("it holds a \"..\" segment");
        }
        if (part != ".") {
            if (!out.empty()) {
                out += '/';
            }
            out += part;
        }
    }
    if (out.empty()) {
        return refuse("it names no file");
    }
    return out;
}

// The views point into the caller's text, which must outlive the result. Empty pieces between
// slashes are skipped, so "/" and "" both give no components.
std::vector<std::string_view> pathComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

std::optional<std::string> realPath(const std::string& path) {
    char buffer[PATH_MAX];
    // An empty path stands for the working directory, which realpath itself would reject.
    if (!::realpath(path.empty() ? "." : path.c_str(), buffer)) {
        return std::nullopt;
    }
    return std::string(buffer);
}

// Moves components from the end of `existing` to `missing` until the rest resolves, then puts them
// back in reverse. If /data links to /mnt/d and holds no "new", "/data/new/a.txt" collects
// "a.txt", then "new", and gives "/mnt/d/new/a.txt".
std::optional<std::string> realPathForWrite(const std::string& path) {
    std::string existing = path;
    std::vector<std::string> missing;
    while (true) {
        if (auto real = realPath(existing)) {
            std::string out = *real;
            for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
                // Where ".." leads from a folder that does not exist cannot be looked up, so no
                // answer is given.
                if (*it == "..") {
                    return std::nullopt;
                }
                if (*it != "." && !it->empty()) {
                    out = joinPath(out, *it);
                }
            }
            return out;
        }
        // A dangling link would let the write land wherever it points.
        struct stat info {};
        if (::lstat(existing.c_str(), &info) == 0) {
            return std::nullopt;
        }
        // Without this, "a/b/" would split into "a/b" and an empty name.
        while (existing.size() > 1 && existing.back() == '/') {
            existing.pop_back();
        }
        size_t slash = existing.rfind('/');
        if (slash == std::string::npos) {
            missing.push_back(existing);
            existing = ".";
            // A relative path has run out of parents. Checking "." here keeps the loop from
            // pushing it back again and again when the working directory cannot be resolved.
            if (!realPath(existing)) {
                return std::nullopt;
            }
            continue;
        }
        if (slash == 0 && existing.size() == 1) {
            return std::nullopt;
        }
        missing.push_back(existing.substr(slash + 1));
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
}

bool isInsideFolder(std::string_view realChild, std::string_view realFolder) {
    if (realFolder == "/") {
        return !realChild.empty() && realChild.front() == '/';
    }
    if (realChild.size() < realFolder.size() ||
        realChild.substr(0, realFolder.size()) != realFolder) {
        return false;
    }
    // The character after the prefix must be a slash, or "/a/bc" would pass as lying inside
    // "/a/b".
    return realChild.size() == realFolder.size() || realChild[realFolder.size()] == '/';
}

std::optional<std::string> resolveInside(const std::string& folder, std::string_view untrusted) {
    std::string reason;
    std::optional<std::string> relative = normaliseRelative(untrusted, &reason);
    if (!relative) {
        // The key holds the raw name so that different names warn separately; the message holds
        // the printable form.
        warnOnce("fs-refused:" + folder + "\n" + std::string(untrusted),
                 "refused path \"" + printablePath(untrusted) + "\" under \"" + folder +
                     "\": " + reason);
        return std::nullopt;
    }
    std::string joined = resolveCaseOnDisk(joinPath(folder, *relative));
    std::optional<std::string> realFolder = realPath(folder);
    std::optional<std::string> realTarget = realPathForWrite(joined);
    if (!realFolder || !realTarget || !isInsideFolder(*realTarget, *realFolder)) {
        warnOnce("fs-outside:" + folder + "\n" + std::string(untrusted),
                 "refused path \"" + printablePath(untrusted) + "\": it leads outside \"" + folder +
                     "\"");
        return std::nullopt;
    }
    // The caller gets the joined path, not the link-free one, which served just for the
    // comparison.
    return joined;
}

} // namespace engine::fs
