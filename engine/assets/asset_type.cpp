/*
 * Converts asset types to and from their names, guesses a type from a file's extension and decides
 * which types may answer a lookup for another. The two constant tables drive the name and
 * extension searches, which run front to back and return the first match. Failed searches differ:
 * an unknown name gives no value, while an unknown extension falls back to Binary.
 */
#include "engine/assets/asset_type.hpp"

#include "engine/util/fs_case.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 6> kNames{{
    {AssetType::Image, "IMAGE"},
    {AssetType::Sound, "SOUND"},
    {AssetType::Music, "MUSIC"},
    {AssetType::Text, "TEXT"},
    {AssetType::Binary, "BINARY"},
    {AssetType::Font, "FONT"},
}};

constexpr std::array<std::pair<std::string_view, AssetType>, 11> kExtensions{{
    {"png", AssetType::Image},
    {"ogg", AssetType::Sound},
    {"txt", AssetType::Text},
    {"xml", AssetType::Text},
    {"json", AssetType::Text},
    {"lua", AssetType::Text},
    {"sm", AssetType::Text},
    {"frag", AssetType::Text},
    {"vert", AssetType::Text},
    {"ttf", AssetType::Font},
    {"otf", AssetType::Font},
}};

bool isSoundLike(AssetType type) {
    return type == AssetType::Sound || type == AssetType::Music;
}

} // namespace

std::string_view assetTypeName(AssetType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "BINARY";
}

// The match is exact and case-sensitive, so "image" gives no value where "IMAGE" gives Image.
std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

AssetType assetTypeForPath(std::string_view path) {
    size_t slash = path.rfind('/');
    // Only the last path component is searched, so a dot in a folder name does not count:
    // "v1.2/readme" is Binary.
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        return AssetType::Binary;
    }
    // The last dot decides, so "hero.old.PNG" is an Image. A trailing dot leaves an empty
    // extension, which matches no entry.
    std::string_view extension = file.substr(dot + 1);
    for (const auto& [known, type] : kExtensions) {
        if (fs::equalsIgnoreAsciiCase(known, extension)) {
            return type;
        }
    }
    return AssetType::Binary;
}

bool assetTypeMatches(AssetType asset, std::optional<AssetType> wanted) {
    if (!wanted || *wanted == AssetType::Binary || *wanted == asset) {
        return true;
    }
    if (isSoundLike(*wanted) && isSoundLike(asset)) {
        return true;
    }
    // This goes one way: a Binary asset answers a Text lookup, but not one for Image, Font or
    // sound.
    return *wanted == AssetType::Text && asset == AssetType::Binary;
}

} // namespace engine
