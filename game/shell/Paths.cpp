/*
 * Builds asset ids out of plain strings: the typed helpers add a folder and an extension and leave
 * the choice of library to getPath. The static currentLevel steers that choice when the caller
 * names no library, so one key can resolve differently after setCurrentLevel. Font paths and song
 * audio skip that search. Song audio passes its song name through songFolder before the name
 * becomes part of an id.
 */
#include "game/shell/Paths.hpp"

#include "engine/assets/assets.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"

#include <array>
#include <utility>

namespace {

using engine::AssetType;

// Folders whose names do not follow the song names, matched exactly.
const std::array<std::pair<std::string_view, std::string_view>, 2> renamedFolders = {{
    {"duel-time", "dueltime"},
    {"metro-nice", "metro"},
}};

bool isDefaultLibrary(Paths::Library library) {
    return !library || *library == "preload" || *library == "default";
}

// The "songs" library is fixed here, so the current level has no effect. The vocals of "Metro
// Nice" are "songs:assets/songs/metro/Voices.ogg".
std::string songAudioPath(std::string_view song, std::string_view file) {
    return "songs:assets/songs/" + Paths::songFolder(song) + "/" + std::string(file);
}

} // namespace

std::optional<std::string> Paths::currentLevel;

std::string Paths::getLibraryPath(std::string_view file, Library library) {
    if (isDefaultLibrary(library)) {
        return "assets/" + std::string(file);
    }
    std::string lib(*library);
    return lib + ":assets/" + lib + "/" + std::string(file);
}

std::string Paths::getPath(std::string_view file, AssetType type, Library library) {
    // Passing "preload" is not the same as passing nothing: it goes straight to the default
    // library and skips the level and "shared" lookups.
    if (library) {
        return getLibraryPath(file, library);
    }
    if (currentLevel) {
        std::string levelPath =
            *currentLevel + ":assets/" + *currentLevel + "/" + std::string(file);
        if (engine::Assets::exists(levelPath, type)) {
            return levelPath;
        }
        std::string sharedPath = "shared:assets/shared/" + std::string(file);
        if (engine::Assets::exists(sharedPath, type)) {
            return sharedPath;
        }
    }
    // Returned without an existence check, so a key that no library holds still gives an id, and
    // the caller meets the missing asset when it loads it.
    return "assets/" + std::string(file);
}

bool Paths::exists(std::string_view id) {
    return engine::Assets::exists(id);
}

void Paths::setCurrentLevel(std::string_view name) {
    currentLevel = engine::str::toLowerCase(name);
}

std::string Paths::sound(std::string_view key, Library library) {
    return getPath("sounds/" + std::string(key) + "." + std::string(SOUND_EXT), AssetType::Sound,
                   library);
}

std::string Paths::randomSoundPath(std::string_view key, int min, int max, Library library) {
    // The number joins the key before folder and extension are added: "hit" with 2 drawn asks for
    // "sounds/hit2.ogg".
    return sound(std::string(key) + std::to_string(engine::G::random().integer(min, max)), library);
}

std::string Paths::musicPath(std::string_view key, Library library) {
    return getPath("music/" + std::string(key) + "." + std::string(SOUND_EXT), AssetType::Music,
                   library);
}

std::string Paths::imagePath(std::string_view key, Library library) {
    return getPath("images/" + std::string(key) + ".png", AssetType::Image, library);
}

std::string Paths::textListPath(std::string_view key, Library library) {
    return getPath("data/" + std::string(key) + ".txt", AssetType::Text, library);
}

std::string Paths::videoPath(std::string_view key, Library library) {
    return getPath("videos/" + std::string(key) + ".mp4", AssetType::Binary, library);
}

std::string Paths::fontPath(std::string_view key) {
    return "assets/fonts/" + std::string(key);
}

std::string Paths::songFolder(std::string_view song) {
    // Spaces and case are settled first because the renaming table matches exactly: "Duel Time"
    // becomes "duel-time" and only then "dueltime".
    std::string folder = engine::str::toLowerCase(engine::str::replace(song, " ", "-"));
    for (const auto& [from, to] : renamedFolders) {
        if (folder == from) {
            folder = to;
            break;
        }
    }
    bool changed = false;
    for (char& c : folder) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the "<
        // 0x20" test; the unsigned copy keeps them out of it.
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            c = '_';
            changed = true;
        }
    }
    // Empty path segments collapse, so these would name the songs folder itself or its parent.
    if (folder.empty() || folder == "." || folder == "..") {
        folder = "_";
        changed = true;
    }
    if (changed) {
        // The key holds the name as given, so different odd names are reported separately.
        // Lower-casing, dashes and the two renamings do not count as a change and stay silent.
        engine::warnOnce("song-folder:" + std::string(song),
                         "Song name \"" + std::string(song) +
                             "\" is not a plain folder name; using \"" + folder + "\"");
    }
    return folder;
}

std::string Paths::instrumentalPath(std::string_view song) {
    return songAudioPath(song, "Inst.ogg");
}

std::string Paths::vocalsPath(std::string_view song) {
    return songAudioPath(song, "Voices.ogg");
}
