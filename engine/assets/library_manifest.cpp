/*
 * Turns manifest text into a LibraryManifest by checking each known field in turn. A wrongly typed
 * field or a refused root rejects the whole manifest through refuse, while a bad entry under
 * "types" is only set aside in skipped. Absent fields keep the struct's defaults, and unknown keys
 * are ignored.
 */
#include "engine/assets/library_manifest.hpp"

#include "engine/util/fs_path.hpp"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The reason pointer may be null, in which case the explanation is dropped.
std::optional<LibraryManifest> refuse(std::string* reason, std::string why) {
    if (reason) {
        *reason = std::move(why);
    }
    return std::nullopt;
}

} // namespace

std::optional<LibraryManifest> parseLibraryManifest(std::string_view text, std::string* reason) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return refuse(reason, "it is not valid JSON");
    }
    if (!json.is_object()) {
        return refuse(reason, "it is not a JSON object");
    }
    LibraryManifest manifest;
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            return refuse(reason, "\"name\" is not a string");
        }
        manifest.name = it->get<std::string>();
    }
    if (auto it = json.find("root"); it != json.end()) {
        if (!it->is_string()) {
            return refuse(reason, "\"root\" is not a string");
        }
        std::string why;
        std::optional<std::string> root = fs::normaliseRelative(it->get<std::string>(), &why);
        if (!root) {
            return refuse(reason, "\"root\" is refused: " + why);
        }
        manifest.root = *root + "/";
    }
    if (auto it = json.find("preload"); it != json.end()) {
        if (!it->is_boolean()) {
            return refuse(reason, "\"preload\" is not true or false");
        }
        manifest.preload = it->get<bool>();
    }
    if (auto it = json.find("types"); it != json.end()) {
        if (!it->is_object()) {
            return refuse(reason, "\"types\" is not an object");
        }
        for (const auto& [key, value] : it->items()) {
            std::optional<std::string> path = fs::normaliseRelative(key);
            // The string check must come first, because get<std::string>() throws on any other
            // JSON type.
            std::optional<AssetType> type =
                value.is_string() ? assetTypeFromName(value.get<std::string>()) : std::nullopt;
            if (!path || !type) {
                manifest.skipped.push_back(key);
                continue;
            }
            // If two keys normalise to the same path, the one visited later wins.
            manifest.types[*path] = *type;
        }
    }
    return manifest;
}

} // namespace engine
