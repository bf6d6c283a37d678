#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kDefaultLibrary = "default";

// An asset identifier taken apart: "assets/<path>" names the default library and
// "<lib>:assets/<lib>/<path>" a named one. `path` is the normalised part after "<lib>:", which is
// also the file's path below the base directory.
struct AssetId {
    std::string library;
    std::string path;

    // The one spelling of this id, used as cache key: "<path>" or "<lib>:<path>".
    std::string canonical() const;
};

// Ids come from charts, replays, StepMania headers and scripts, so they are checked like any
// untrusted path: refused (nullopt, with the reason) when the path is absolute or holds "..", a
// backslash, a NUL or a control character, or the library name is not a plain name.
std::optional<AssetId> parseAssetId(std::string_view id, std::string* reason = nullptr);

// "preload" is another name of "default".
std::string canonicalLibraryName(std::string_view name);

// Letters, digits, "_", "-" and "." (but not "." or ".." alone).
bool isPlainLibraryName(std::string_view name);

// "assets/" for the default library, "assets/<lib>/" for any other.
std::string defaultLibraryRoot(std::string_view library);

} // namespace engine
