#pragma once

#include "engine/assets/asset_store.hpp"

namespace engine {

struct FontFace;

// The process-wide asset system: Assets::exists(id), Assets::getText(id),
// Assets::cache().hasSound(id) ... Each call goes to one AssetStore (see there for the rules).
class Assets {
public:
    static AssetStore& store();
    // A fresh store (no libraries, empty caches, working directory as base); tests and restarts.
    static void reset();

    static void setBaseDirectory(std::string folder) {
        store().setBaseDirectory(std::move(folder));
    }
    static std::string baseDirectory() { return store().baseDirectory(); }

    static void registerLibrary(const std::string& name, const std::string& manifestPath) {
        store().registerLibrary(name, manifestPath);
    }
    static LibraryPtr loadLibraryNow(const std::string& name) {
        return store().loadLibraryNow(name);
    }
    static AssetFuture<LibraryPtr> loadLibrary(const std::string& name) {
        return store().loadLibrary(name);
    }
    static LibraryPtr getLibrary(std::string_view name) { return store().getLibrary(name); }
    static bool hasLibrary(std::string_view name) { return store().hasLibrary(name); }

    static bool exists(std::string_view id, std::optional<AssetType> type = std::nullopt) {
        return store().exists(id, type);
    }
    static std::optional<AssetType> typeOf(std::string_view id) { return store().typeOf(id); }
    static std::optional<std::string> getPath(std::string_view id) { return store().getPath(id); }
    static std::optional<std::string> getText(std::string_view id) { return store().getText(id); }
    static std::optional<std::vector<uint8_t>> getBytes(std::string_view id) {
        return store().getBytes(id);
    }
    static std::shared_ptr<const Image> getImage(std::string_view id, bool useCache = true) {
        return store().getImage(id, useCache);
    }
    static AssetStore::ImageFile getImageFile(std::string_view id) {
        return store().getImageFile(id);
    }
    static SoundBytes getSoundBytes(std::string_view id, bool useCache = true) {
        return store().getSoundBytes(id, useCache);
    }
    static AssetFuture<SoundBytes> loadSound(std::string_view id) { return store().loadSound(id); }
    static AssetCache& cache() { return store().cache(); }

    // The font a font file id ("assets/fonts/retro.ttf", "<lib>:assets/<lib>/..."), a family or
    // alias name, or an engine font name stands for, registered on first use. An unknown name,
    // or a path refused like any other id, gives the default font (logged once); null only when
    // this machine has no font at all.
    static const FontFace* getFont(std::string_view pathOrFamily);
};

} // namespace engine
