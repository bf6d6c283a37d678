#pragma once

#include "engine/assets/asset_type.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a library's manifest file says:
// {"name": "<lib>", "root": "assets/<lib>/", "preload": true,
//  "types": {"<path relative to root>": "IMAGE" | "SOUND" | "MUSIC" | "TEXT" | "BINARY" | "FONT"}}
// Every field may be left out. The files themselves are found by scanning the root, so a
// replaced content pack is seen; `types` only overrides the type an extension would give.
struct LibraryManifest {
    std::string name;
    std::string root; // normalised, ending in "/"; empty when the manifest does not say
    bool preload = true;
    std::map<std::string, AssetType> types;
    // Entries that were skipped (bad path or unknown type), for the log.
    std::vector<std::string> skipped;
};

// Nullopt with the reason when the text is not a manifest (bad JSON, wrong field types, a root
// that would leave the base directory).
std::optional<LibraryManifest> parseLibraryManifest(std::string_view text, std::string* reason);

} // namespace engine
