#pragma once

#include "engine/assets/asset_store.hpp"
#include "engine/util/value.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the asset libraries' manifests are, and which libraries the preloader has to load.
class ManifestResources {
public:
    ManifestResources() = delete;

    // Registration and preload order.
    static constexpr std::array<std::string_view, 4> libraryNames = {"songs", "shared", "sm",
                                                                     "default"};
    // The fonts the program carries, registered in this order: the game's own files, then the
    // engine's two defaults by name.
    static constexpr std::array<std::string_view, 8> fonts = {"assets/fonts/aaa.otf",
                                                              "assets/fonts/CASUAL.TTF",
                                                              "assets/fonts/CASUALI.TTF",
                                                              "assets/fonts/battle-hp-font.ttf",
                                                              "assets/fonts/pixel.otf",
                                                              "assets/fonts/retro.ttf",
                                                              "smallfont",
                                                              "regularfont"};

    // Folder prefix of the manifests; "./" unless the configuration gives one.
    static std::optional<std::string> rootPath;
    // Libraries that were loaded already when init ran.
    static std::vector<engine::LibraryPtr> preloadLibraries;
    // Libraries the preloader still has to load, in order.
    static std::vector<std::string> preloadLibraryNames;

    // `config` is a record or null; its field "rootPath" (in text form) replaces "./".
    static void init(const engine::Value& config);
};
