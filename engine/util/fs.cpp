/*
 * Reads, writes, lists and renames files on POSIX, after matching the asked path to the letter
 * case found on disk. Failures of the reading, writing and renaming calls become Error, mostly
 * with the path as the caller gave it and the system's reason. Writes go through writeExactly(),
 * either in place or by way of a temporary file. The "Inside" variants first resolve links and
 * refuse a target outside the given root.
 */
#include "engine/util/fs.hpp"

#include "engine/util/fs_case.hpp"
#include "engine/util/fs_path.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::fs {
namespace {

// Reads errno, so it must run before another call can change it; that is why callers save errno
// around close() and unlink().
std::string describeErrno(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

template <typename Buffer> Buffer readWhole(const std::string& asked) {
    std::string path = resolveCaseOnDisk(asked);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw Error(describeErrno("Could not read", asked));
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it has to be caught here. errno may then be
    // unrelated, hence the fixed message.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw Error("Could not read \"" + asked + "\": not a file");
    }
    Buffer out;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows meanwhile or reports size 0 is still read to its end.
    out.reserve(info.st_size > 0 ? size_t(info.st_size) : 0);
    char chunk[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            throw Error(describeErrno("Could not read", asked));
        }
        if (n == 0) {
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

// write() may accept only part of the data: if it takes 4 of 10 bytes, the next round offers the
// other 6. An empty text succeeds without any write.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    return true;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new name made by a rename is stored in the folder, so the folder needs its own sync to
// survive a power loss. Failure is ignored because the file is already in place.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Readers see either the old content or the new, never a mixture. The temporary file sits beside
// the target because rename() cannot cross file systems. The target becomes a new file created
// with mode 0644 less the umask, and if path is a link, the link itself is replaced.
void saveAtomically(const std::string& path, std::string_view text) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates threads and repeated saves;
    // O_EXCL makes a leftover of the same name an error instead of overwriting it.
    std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw Error(describeErrno("Could not write", path));
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        // If ok is still true, the rename was what failed, so its errno is taken now, before
        // unlink() can change it.
        saved = ok ? errno : saved;
        ::unlink(temp.c_str());
        errno = saved;
        throw Error(describeErrno("Could not write", path));
    }
    syncFolder(parentOf(path));
}

// Renames without replacing; the fallback for file systems without RENAME_NOREPLACE has a
// window between the check and the rename that only another writer could hit.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two mean that the file system or the kernel lacks the flag. Any other error, such as
    // EEXIST, is a real refusal and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    struct stat info {};
    // lstat() does not follow links, so even a link with a missing target counts as an occupied
    // name.
    if (::lstat(to.c_str(), &info) == 0) {
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// path is what gets opened, while asked serves the messages. The direct mode truncates first, so a
// failed write leaves a shortened file, but an existing file keeps its permissions and its links.
void writeExactly(const std::string& asked, const std::string& path, std::string_view text,
                  bool atomic) {
    if (atomic) {
        saveAtomically(path, text);
        return;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw Error(describeErrno("Could not write", asked));
    }
    bool ok = writeAll(fd, text);
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        errno = saved;
        throw Error(describeErrno("Could not write", asked));
    }
}

} // namespace

std::string cwd() {
    std::optional<std::string> here = realPath(".");
    std::string out = here ? *here : std::string(".");
    // The result ends in exactly one added slash at most: the root folder stays "/", and an
    // unresolvable folder gives "./".
    if (out.empty() || out.back() != '/') {
        out += '/';
    }
    return out;
}

bool exists(const std::string& path) {
    struct stat info {};
    // stat() follows links, so a link whose target is gone reads as not existing.
    return !path.empty() && ::stat(resolveCaseOnDisk(path).c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(resolveCaseOnDisk(path).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

void createDirectory(const std::string& asked) {
    if (asked.empty()) {
        throw Error("Could not create a folder with an empty name");
    }
    std::string path = resolveParentCaseOnDisk(asked);
    // Builds the path up one part at a time: "/a/b" tries "/a" and then "/a/b", while a relative
    // path starts from the empty string.
    std::string partial = path.front() == '/' ? "/" : "";
    for (std::string_view part : pathComponents(path)) {
        partial += part;
        // EEXIST is accepted because parents usually exist already and another process may create
        // one at the same moment. It is also what a plain file of that name gives, which the check
        // after the loop catches.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            throw Error(describeErrno("Could not create folder", asked));
        }
        partial += '/';
    }
    if (!isDirectory(path)) {
        throw Error("Could not create folder \"" + asked + "\": a file has that name");
    }
}

// Takes the path as spelled, without matching letter case; an empty one means the current folder.
// Names come in the order the system returns them.
std::optional<std::vector<std::string>> listFolder(const std::string& exactPath) {
    DIR* dir = ::opendir(exactPath.empty() ? "." : exactPath.c_str());
    if (!dir) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> readDirectory(const std::string& asked) {
    std::optional<std::vector<std::string>> names = listFolder(resolveCaseOnDisk(asked));
    if (!names) {
        // errno still comes from the opendir() that failed inside listFolder().
        throw Error(describeErrno("Could not read folder", asked));
    }
    std::sort(names->begin(), names->end(),
              [](const std::string& a, const std::string& b) { return listingLess(a, b); });
    return *names;
}

std::string getContent(const std::string& path) {
    return readWhole<std::string>(path);
}

std::vector<uint8_t> getBytes(const std::string& path) {
    return readWhole<std::vector<uint8_t>>(path);
}

void saveContent(const std::string& asked, std::string_view text, bool atomic) {
    if (asked.empty()) {
        throw Error("Could not write a file with an empty name");
    }
    writeExactly(asked, resolveParentCaseOnDisk(asked), text, atomic);
}

std::optional<std::string> writeTargetInside(const std::string& root, const std::string& path,
                                             std::string* reason) {
    auto refuse = [&](std::string why) -> std::optional<std::string> {
        if (reason) {
            *reason = std::move(why);
        }
        return std::nullopt;
    };
    if (path.empty()) {
        return refuse("it names no file");
    }
    // Root and target are both resolved before they are compared, since a link below the root can
    // lead elsewhere while the path's text still looks inside.
    std::optional<std::string> realRoot = realPathForWrite(root.empty() ? "." : root);
    if (!realRoot) {
        return refuse("the folder \"" + root + "\" cannot be resolved");
    }
    std::optional<std::string> target = realPathForWrite(resolveParentCaseOnDisk(path));
    if (!target) {
        return refuse("it passes through a link that leads nowhere or a file that is no folder");
    }
    if (!isInsideFolder(*target, *realRoot)) {
        return refuse("a link carries it to \"" + *target + "\", outside \"" + *realRoot + "\"");
    }
    return target;
}

void saveContentInside(const std::string& root, const std::string& path, std::string_view text,
                       bool atomic) {
    std::string reason;
    std::optional<std::string> target = writeTargetInside(root, path, &reason);
    if (!target) {
        throw Error("Refused to write \"" + path + "\": " + reason);
    }
    // Writes to the resolved target that was checked, not to the path as asked.
    writeExactly(path, *target, text, atomic);
}

void renameInside(const std::string& root, const std::string& from, const std::string& to) {
    // The entry itself moves, so only the folders on the way are resolved.
    std::string reason;
    std::optional<std::string> fromFolder = writeTargetInside(root, parentOf(from), &reason);
    // Skipped when the first folder was refused, so reason keeps the first cause.
    std::optional<std::string> toFolder =
        fromFolder ? writeTargetInside(root, parentOf(to), &reason) : std::nullopt;
    if (!fromFolder || !toFolder) {
        throw Error("Refused to rename \"" + from + "\" to \"" + to + "\": " + reason);
    }
    auto name = [](const std::string& path) {
        size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    std::string source = resolveCaseOnDisk(joinPath(*fromFolder, name(from)));
    // A path ending in a slash has an empty last part and is refused before any rename is tried.
    if (name(from).empty() || name(to).empty() ||
        !renameNoReplace(source, joinPath(*toFolder, name(to)))) {
        throw Error("Could not rename");
    }
}

void rename(const std::string& from, const std::string& to) {
    // An existing destination makes this fail; it is never overwritten.
    if (from.empty() || to.empty() ||
        !renameNoReplace(resolveCaseOnDisk(from), resolveParentCaseOnDisk(to))) {
        throw Error("Could not rename");
    }
}

bool listingLess(std::string_view a, std::string_view b) {
    int folded = compareIgnoreAsciiCase(a, b);
    // Names equal apart from case are ordered by their bytes, so "A" comes before "a". Without
    // this they would tie, and std::sort could list them in either order.
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace engine::fs
