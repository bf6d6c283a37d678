/*
 * Turns a font's file name into a path on disk. findSystemFont asks its cache first, then the
 * fixed directories in their listed order, and runs fc-list when none of them holds the file. A
 * path once found is kept for the life of the process; a failed search throws before the cache is
 * written, so a later call searches again.
 */
#include "art/fonts.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace content {

namespace fs = std::filesystem;

namespace {

// Where Debian puts the packages' files; fc-list covers other layouts.
const std::array<const char*, 4> kFontDirs = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/freefont", "/usr/share/fonts/truetype/liberation"};

// Compares the whole file name, so DejaVuSans.ttf does not match DejaVuSans-Bold.ttf. An empty
// result means no match, or that the pipe could not be opened.
std::string searchFcList(const std::string& file) {
    // A fixed command line: nothing from outside the program reaches the shell.
    FILE* pipe = popen("fc-list --format '%{file}\\n' 2>/dev/null", "r");
    if (!pipe) {
        return "";
    }
    std::string found, line;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        // The first match wins, but reading goes on so that fc-list can finish writing before the
        // pipe is closed.
        if (found.empty() && fs::path(line).filename() == file) {
            found = line;
        }
    }
    pclose(pipe);
    return found;
}

} // namespace

std::string findSystemFont(const SystemFont& font) {
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;
    // Held through the search as well, so two threads asking for the same font do not both run it.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(font.file); it != cache.end()) {
        return it->second;
    }
    std::string path;
    for (const char* dir : kFontDirs) {
        fs::path candidate = fs::path(dir) / font.file;
        if (fs::is_regular_file(candidate)) {
            path = candidate.string();
            break;
        }
    }
    if (path.empty()) {
        path = searchFcList(font.file);
    }
    if (path.empty()) {
        throw std::runtime_error("font " + font.file + " not found: install the Debian package " +
                                 font.package + " (apt-get install " + font.package + ")");
    }
    cache[font.file] = path;
    return path;
}

const SystemFont& labelFont() {
    static const SystemFont font{"DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
    return font;
}

const SystemFont& labelFontRegular() {
    static const SystemFont font{"DejaVuSans.ttf", "fonts-dejavu-core"};
    return font;
}

} // namespace content
