#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// The engine's own fonts, registered by these names rather than by a file path.
inline constexpr std::string_view kSmallFontName = "smallfont";
inline constexpr std::string_view kRegularFontName = "regularfont";

bool isEngineFontName(std::string_view name);

// Where an engine font's file is looked for, in order: "<resourceDir>/<name>.ttf" and ".otf"
// when a resource folder is configured, then free fonts under the usual system font folders
// (DejaVu Sans, Liberation Sans, GNU FreeSans).
std::vector<std::string> engineFontCandidates(std::string_view name,
                                              const std::string& resourceDir);

} // namespace engine::text
