/*
 * Prepares asset loading: settles the manifest folder, registers fonts and then libraries, and
 * sorts the libraries into those already loaded and those still to load. The results stay in
 * static members, which init rebuilds on each call.
 */
#include "game/shell/ManifestResources.hpp"

#include "engine/assets/assets.hpp"
#include "engine/text/fonts.hpp"

std::optional<std::string> ManifestResources::rootPath;
std::vector<engine::LibraryPtr> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

void ManifestResources::init(const engine::Value& config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();

    if (config.has("rootPath")) {
        rootPath = config.get("rootPath").toString();
    }
    // Must be settled before the library loop, which dereferences rootPath.
    if (!rootPath) {
        rootPath = "./";
    }

    // A font that is missing is logged by the registry; text then falls back to the default.
    for (std::string_view font : fonts) {
        engine::Fonts::registerFont(std::string(font));
    }
    for (std::string_view name : libraryNames) {
        engine::Assets::registerLibrary(std::string(name),
                                        engine::AssetStore::manifestPath(*rootPath, name));
    }
    // A second pass, so lookups start once every name is registered; each name ends up in exactly
    // one list.
    for (std::string_view name : libraryNames) {
        if (engine::LibraryPtr loaded = engine::Assets::getLibrary(name)) {
            preloadLibraries.push_back(std::move(loaded));
        } else {
            preloadLibraryNames.emplace_back(name);
        }
    }
}
