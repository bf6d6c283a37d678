/*
 * Finds a font file whatever the letter case of its path and reads it whole, turning a missing
 * file or an fs::Error into nullopt.
 */
#include "engine/text/font_source.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_case.hpp"

#include <sys/stat.h>

namespace engine::text {
namespace {

// Real font files are far smaller; this keeps a wrong path from pulling a huge file into memory.
constexpr long long kMaxFontFileBytes = 64ll * 1024 * 1024;

} // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& path) {
    // An embedded NUL would end the C string passed to stat early, so a shorter path would be
    // checked.
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::string resolved = fs::resolveCaseOnDisk(path);
    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return resolved;
}

std::optional<FontFileData> readFontFile(const std::string& path) {
    auto resolved = findFileIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    struct stat info {};
    // findFileIgnoringCase also accepts folders, so the file type is tested here, and the size
    // before anything is read.
    if (::stat(resolved->c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > kMaxFontFileBytes) {
        return std::nullopt;
    }
    FontFileData data;
    data.resolvedPath = *resolved;
    try {
        data.bytes = fs::getBytes(*resolved);
    } catch (const fs::Error&) {
        return std::nullopt;
    }
    // The file can become empty between stat and the read.
    if (data.bytes.empty()) {
        return std::nullopt;
    }
    return data;
}

} // namespace engine::text
