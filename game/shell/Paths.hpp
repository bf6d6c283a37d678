#pragma once

#include "engine/assets/asset_type.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class FrameCollection;
}

// Turns short asset keys into asset identifiers and chooses the library: "assets/<file>" for the
// default library, "<lib>:assets/<lib>/<file>" for a named one. Ids are only put together here;
// checking them against their library root is the asset layer's job.
class Paths {
public:
    Paths() = delete;

    using Library = std::optional<std::string_view>;

    static constexpr std::string_view SOUND_EXT = "ogg";

    // The current level's library name, lower case; unset until the first level switch.
    static std::optional<std::string> currentLevel;

    // No library, "preload" and "default" address the default library. No existence check.
    static std::string getLibraryPath(std::string_view file, Library library = std::nullopt);
    // A given library is used as it is. Otherwise, once a level is set, the level's library and
    // then "shared" are tried for an asset of that type; the default library is the fall-back.
    static std::string getPath(std::string_view file, engine::AssetType type,
                               Library library = std::nullopt);
    // Whether a loaded library holds an asset of that id, of any type.
    static bool exists(std::string_view id);
    static void setCurrentLevel(std::string_view name);

    static std::string sound(std::string_view key, Library library = std::nullopt);
    // `sound` of key + n, n drawn from [min, max].
    static std::string randomSoundPath(std::string_view key, int min, int max,
                                       Library library = std::nullopt);
    static std::string musicPath(std::string_view key, Library library = std::nullopt);
    static std::string imagePath(std::string_view key, Library library = std::nullopt);
    static std::string textListPath(std::string_view key, Library library = std::nullopt);
    static std::string videoPath(std::string_view key, Library library = std::nullopt);
    // A plain path below the assets folder, for the font registry.
    static std::string fontPath(std::string_view key);

    // The song folder below "assets/songs/": spaces become "-", then lower case, with the two
    // renamed folders. Song names come from data files, so the folder is always one plain path
    // component: separators and control characters become "_", and an empty name, "." or ".."
    // becomes "_", which names no song.
    static std::string songFolder(std::string_view song);
    static std::string instrumentalPath(std::string_view song);
    static std::string vocalsPath(std::string_view song);

    // Sparrow frames of "images/<key>.png" and "images/<key>.xml". From the character folder
    // the files are "images/characters/<key>.*", and while the `cacheImages` setting is on the
    // image is the one the caching screen preloaded under the key. Null when a part is missing.
    static std::shared_ptr<engine::FrameCollection> sparrowFrames(std::string_view key,
                                                                  Library library = std::nullopt,
                                                                  bool fromCharacterFolder = false);
    // Sprite-sheet packer frames of "images/<key>.png" and "images/<key>.txt".
    static std::shared_ptr<engine::FrameCollection> packerFrames(std::string_view key,
                                                                 Library library = std::nullopt);
};
