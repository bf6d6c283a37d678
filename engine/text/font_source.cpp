#include "engine/text/font_source.hpp"

#include "engine/util/log.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine::text {
namespace {

namespace fs = std::filesystem;

// Real font files are far smaller; this keeps a wrong path from pulling a huge file into memory.
constexpr std::uintmax_t kMaxFontFileBytes = 64u * 1024u * 1024u;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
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

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The single entry of `dir` whose name equals `name` ignoring case; empty when none or several.
std::optional<std::string> uniqueEntryIgnoringCase(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return std::nullopt;
        }
        std::string entry = it->path().filename().string();
        if (equalsIgnoringAsciiCase(entry, name)) {
            if (found) {
                return std::nullopt;
            }
            found = entry;
        }
    }
    return found;
}

} // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (pathExists(path)) {
        return path;
    }
    fs::path input(path);
    fs::path current = input.root_path();
    for (const fs::path& component : input.relative_path()) {
        std::string name = component.string();
        if (name.empty() || name == "." || name == "..") {
            current /= component;
            continue;
        }
        fs::path exact = current / component;
        if (pathExists(exact)) {
            current = exact;
            continue;
        }
        auto match = uniqueEntryIgnoringCase(current, name);
        if (!match) {
            return std::nullopt;
        }
        current /= *match;
    }
    std::string resolved = current.string();
    warnOnce("font-case:" + path,
             "font file \"" + path + "\" found as \"" + resolved + "\" (letter case differs)");
    return resolved;
}

std::optional<FontFileData> readFontFile(const std::string& path) {
    auto resolved = findFileIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*resolved, ec)) {
        return std::nullopt;
    }
    std::uintmax_t size = fs::file_size(*resolved, ec);
    if (ec || size == 0 || size > kMaxFontFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(*resolved, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    FontFileData data;
    data.resolvedPath = *resolved;
    data.bytes.resize(size_t(size));
    in.read(reinterpret_cast<char*>(data.bytes.data()), std::streamsize(size));
    data.bytes.resize(size_t(in.gcount()));
    if (data.bytes.empty()) {
        return std::nullopt;
    }
    return data;
}

} // namespace engine::text
