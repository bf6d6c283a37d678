/*
 * Reads, replaces and sets aside whole files with POSIX calls. A write goes to a temporary file
 * beside the target, which is synced and closed before it is renamed over the target; each failure
 * on the way removes the temporary file and leaves the target as it was. Failures come back as
 * text or an empty result, and nothing is thrown or logged on purpose here.
 */
#include "engine/save/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::save_file {
namespace {

// Reads errno, so it has to run right after the failed call, before a close or unlink can change
// it.
std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the text; the loop goes on with the rest until nothing is
        // left. Empty text makes no write call and succeeds.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable.
void syncFolder(const std::string& folder) {
    // Failures are ignored here: the rename has already happened, so the new content is in place.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> writeAtomically(const std::string& path, std::string_view text) {
    std::filesystem::path target(path);
    // A bare file name has no parent path; the current folder is then the one to sync.
    std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return "Could not create " + folder + ": " + ec.message();
    }
    std::string temporary = path + ".tmp";
    // A leftover of an interrupted write, or a link put in its place, is replaced, never
    // written through.
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if anything has taken the name since the unlink, so the
    // descriptor belongs to a newly created file.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return describe("Could not create", temporary);
    }
    if (!writeAll(fd, text)) {
        std::string error = describe("Could not write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    // The data has to reach the disk before the rename; otherwise a power loss could leave the new
    // name on a file with missing content.
    if (::fsync(fd) != 0) {
        std::string error = describe("Could not sync", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = describe("Could not close", temporary);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = describe("Could not replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(folder);
    return std::nullopt;
}

std::optional<std::string> readWhole(const std::string& path, std::string& error) {
    error.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file counts as missing
        // and `error` stays empty.
        if (errno != ENOENT && errno != ENOTDIR) {
            error = describe("Could not open", path);
        }
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = describe("Could not read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // An empty file gives an empty string, which differs from the empty optional of a missing one.
    return content;
}

std::optional<std::string> moveAside(const std::string& path, long long unixTime) {
    std::string base = path + ".corrupt-" + std::to_string(unixTime);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        struct stat info {};
        // rename would replace an existing file, so taken names are passed over: after
        // `.corrupt-1700000000` comes `.corrupt-1700000000-2`, up to `-999`. lstat does not follow
        // links, so a dangling link also counts as taken.
        if (::lstat(candidate.c_str(), &info) == 0) {
            continue;
        }
        if (::rename(path.c_str(), candidate.c_str()) == 0) {
            return candidate;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine::save_file
