#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class AssetType { Image, Sound, Music, Text, Binary, Font };

// "IMAGE", "SOUND", "MUSIC", "TEXT", "BINARY", "FONT" (the names manifests and callers use).
std::string_view assetTypeName(AssetType type);
std::optional<AssetType> assetTypeFromName(std::string_view name);

// The type a file has when its manifest does not say: by extension, ignoring letter case.
AssetType assetTypeForPath(std::string_view path);

// Whether an asset of type `asset` answers a lookup for `wanted` (no type: anything). Sound and
// music stand for each other, a binary lookup takes anything, and text can be read from a
// binary asset.
bool assetTypeMatches(AssetType asset, std::optional<AssetType> wanted);

} // namespace engine
