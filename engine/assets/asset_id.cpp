/*
 * Turns an asset id, a path with an optional library name in front, into a checked library name
 * and a normalised relative path, and back into one text. The default library is left out of that
 * text, so "preload:a.png" and "a.png" end up the same.
 */
#include "engine/assets/asset_id.hpp"

#include "engine/util/fs_path.hpp"

namespace engine {

std::string AssetId::canonical() const {
    return library == kDefaultLibrary ? path : library + ":" + path;
}

std::optional<AssetId> parseAssetId(std::string_view id, std::string* reason) {
    // Starts in the default library and stays there for an id like "a/b:c.png", whose colon comes
    // after a slash.
    AssetId out{std::string(kDefaultLibrary), ""};
    std::string_view path = id;
    size_t colon = id.find(':');
    // A colon before the first "/" separates the library name; later colons belong to file names.
    if (colon != std::string_view::npos &&
        id.substr(0, colon).find('/') == std::string_view::npos) {
        std::string_view library = id.substr(0, colon);
        // An empty name is refused as well, so ":a.png" fails instead of meaning the default
        // library.
        if (!isPlainLibraryName(library)) {
            if (reason) {
                *reason = "its library name is not a plain name";
            }
            return std::nullopt;
        }
        out.library = canonicalLibraryName(library);
        path = id.substr(colon + 1);
    }
    std::optional<std::string> normalised = fs::normaliseRelative(path, reason);
    if (!normalised) {
        return std::nullopt;
    }
    out.path = std::move(*normalised);
    return out;
}

std::string canonicalLibraryName(std::string_view name) {
    return name == "preload" ? std::string(kDefaultLibrary) : std::string(name);
}

bool isPlainLibraryName(std::string_view name) {
    // The name becomes a directory below "assets/", where "." and ".." would lead to that
    // directory itself or its parent. Slashes fail the character test below.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// The result ends in a slash so that a path can be appended directly: "preload" gives "assets/"
// and "songs" gives "assets/songs/".
std::string defaultLibraryRoot(std::string_view library) {
    std::string name = canonicalLibraryName(library);
    return name == kDefaultLibrary ? "assets/" : "assets/" + name + "/";
}

} // namespace engine
