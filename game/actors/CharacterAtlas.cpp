#include "game/actors/CharacterAtlas.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/assets/assets.hpp"
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"
#include "game/menus/Caching.hpp"
#include "game/shell/Paths.hpp"

namespace {

using engine::AssetType;

constexpr std::string_view library = "shared";

// The image preloaded at start-up, or, when the loading screen did not store that key, the
// atlas image asset itself, so the character still shows.
engine::ImageSource preloadedImage(const std::string& character, const std::string& key,
                                   const std::string& assetId) {
    auto it = Caching::bitmapData.find(key);
    if (it != Caching::bitmapData.end() && it->second) {
        return it->second;
    }
    engine::warnOnce("character-preload:" + key, "Character \"" + character + "\": image \"" + key +
                                                     "\" was not preloaded; reading " + assetId);
    return assetId;
}

std::string packerImageId(const std::string& character, const std::string& key) {
    // The default search first, as the sheet's own rule has it; before a level is set that
    // search never reaches "shared", where the sheet lives, so fall back to it there.
    std::string id = Paths::imagePath("characters/" + key);
    if (engine::Assets::exists(id, AssetType::Image)) {
        return id;
    }
    std::string shared = Paths::imagePath("characters/" + key, library);
    engine::warnOnce("character-packer:" + key,
                     "Character \"" + character + "\": " + id + " not found; reading " + shared);
    return shared;
}

} // namespace

std::shared_ptr<engine::FrameCollection>
CharacterAtlas::load(const std::string& character, const std::string& key, AtlasKind kind) {
    const bool packer = kind == AtlasKind::Packer;
    const std::string description = Paths::getPath(
        "images/characters/" + key + (packer ? ".txt" : ".xml"), AssetType::Text, library);
    if (!engine::Assets::exists(description, AssetType::Text)) {
        engine::logError("Character \"" + character + "\": atlas description " + description +
                         " is missing; the character has no frames");
        return nullptr;
    }

    const std::string imageId =
        packer ? packerImageId(character, key) : Paths::imagePath("characters/" + key, library);
    const bool cached = engine::G::save().data()["cacheImages"].toBool();
    if (!cached && !engine::Assets::exists(imageId, AssetType::Image)) {
        engine::logError("Character \"" + character + "\": atlas image " + imageId +
                         " is missing; the character has no frames");
        return nullptr;
    }
    engine::ImageSource image =
        cached ? preloadedImage(character, key, imageId) : engine::ImageSource(imageId);

    std::shared_ptr<engine::FrameCollection> frames =
        packer ? engine::AtlasFrames::fromPacker(image, description)
               : engine::AtlasFrames::fromSparrow(image, description);
    if (!frames) {
        engine::logError("Character \"" + character + "\": atlas \"" + key +
                         "\" could not be read; the character has no frames");
    }
    return frames;
}
