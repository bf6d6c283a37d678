/*
 * Recognises the two engine font names and lists the paths to try for one, the configured folder
 * before the system fonts. Nothing here touches the disk, so a listed path need not exist.
 */
#include "engine/text/default_fonts.hpp"

namespace engine::text {
namespace {

// Debian, Fedora and Arch put the same free fonts in different folders.
constexpr std::string_view kSystemCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/gnu-free/FreeSans.ttf",
};

} // namespace

bool isEngineFontName(std::string_view name) {
    return name == kSmallFontName || name == kRegularFontName;
}

std::vector<std::string> engineFontCandidates(std::string_view name,
                                              const std::string& resourceDir) {
    std::vector<std::string> candidates;
    if (!resourceDir.empty()) {
        std::string base = resourceDir;
        // A folder given with or without its final slash yields the same path: "fonts" and
        // "fonts/" both lead to "fonts/smallfont.ttf".
        if (base.back() != '/') {
            base += '/';
        }
        base += name;
        candidates.push_back(base + ".ttf");
        candidates.push_back(base + ".otf");
    }
    // These paths do not depend on the name, so both engine fonts can fall back to the same system
    // file.
    for (std::string_view path : kSystemCandidates) {
        candidates.emplace_back(path);
    }
    return candidates;
}

} // namespace engine::text
