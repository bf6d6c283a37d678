/*
 * Sorts the pack's files into libraries by path prefix and writes one JSON manifest text per
 * library. buildManifests finds the owner of each path, strips the library root and asks assetType
 * for the type. Nothing is written to disk here; the caller gets a map from manifest path to text.
 */
#include "core/manifest.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <vector>

namespace content {

namespace {

struct Library {
    std::string name;
    // Ends in a slash, so a prefix match cannot stop halfway through a folder name, and cutting it
    // off leaves a path with no leading slash.
    std::string root; // relative to the pack root
};

// Libraries with a folder of their own; "default" takes every other file under assets/.
const std::vector<Library> kLibraries = {
    {"songs", "assets/songs/"}, {"shared", "assets/shared/"}, {"sm", "assets/sm/"},
    {"week2", "assets/week2/"}, {"week3", "assets/week3/"},   {"week4", "assets/week4/"},
    {"week5", "assets/week5/"},
};

std::string lowerExtension(const std::string& path) {
    auto dot = path.rfind('.');
    // A dot followed by a slash belongs to a folder name: "a.b/c" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
        return "";
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

// Only ogg files depend on more than the extension: they are MUSIC when songTrack is set or the
// path starts with "music/", and SOUND otherwise. An unknown or absent extension gives BINARY.
std::string assetType(const std::string& pathInLibrary, bool songTrack) {
    const std::string ext = lowerExtension(pathInLibrary);
    if (ext == "ogg") {
        return (songTrack || pathInLibrary.rfind("music/", 0) == 0) ? "MUSIC" : "SOUND";
    }
    if (ext == "png") {
        return "IMAGE";
    }
    if (ext == "txt" || ext == "xml" || ext == "json" || ext == "lua" || ext == "sm" ||
        ext == "frag" || ext == "vert") {
        return "TEXT";
    }
    if (ext == "ttf" || ext == "otf") {
        return "FONT";
    }
    return "BINARY";
}

std::map<std::string, std::string> buildManifests(const std::set<std::string>& files) {
    std::map<std::string, nlohmann::ordered_json> types;
    // Starting every library with an empty object makes one without files emit {} instead of null.
    auto start = [&](const std::string& name) { types[name] = nlohmann::ordered_json::object(); };
    start("default");
    for (const auto& lib : kLibraries) {
        start(lib.name);
    }

    for (const auto& file : files) {
        if (file.rfind("assets/", 0) != 0) {
            continue;
        }
        const Library* owner = nullptr;
        for (const auto& lib : kLibraries) {
            if (file.rfind(lib.root, 0) == 0) {
                owner = &lib;
                break;
            }
        }
        if (owner) {
            std::string inLib = file.substr(owner->root.size());
            // Song tracks and the music of StepMania songs are streamed music.
            bool songTrack = owner->name == "songs" || owner->name == "sm";
            types[owner->name][inLib] = assetType(inLib, songTrack);
        } else {
            // For example, "assets/music/a.ogg" becomes "music/a.ogg" in the default library, with
            // type MUSIC.
            std::string inLib = file.substr(std::string("assets/").size());
            types["default"][inLib] = assetType(inLib, false);
        }
    }

    std::map<std::string, std::string> out;
    auto emit = [&](const std::string& name, const std::string& root) {
        // ordered_json keeps insertion order and the input set is sorted, so the same files give
        // the same text.
        nlohmann::ordered_json doc;
        doc["name"] = name;
        doc["root"] = root;
        doc["preload"] = true;
        doc["types"] = types[name];
        out["manifest/" + name + ".json"] = doc.dump(1, '\t') + "\n";
    };
    emit("default", "assets/");
    for (const auto& lib : kLibraries) {
        emit(lib.name, lib.root);
    }
    return out;
}

} // namespace content
