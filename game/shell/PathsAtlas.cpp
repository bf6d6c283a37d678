/*
 * Loads sprite frames by pairing a sheet image with its description file, both found through the
 * Paths lookups. Character sheets have a second route, in which the image comes from the
 * Caching::bitmapData map that the caching screen fills, while the XML is still looked up as a
 * file. The saved cacheImages flag picks the route on each call.
 */
#include "engine/anim/atlas_frames.hpp"
#include "engine/anim/atlas_image.hpp"
#include "engine/save/save.hpp"
#include "game/menus/Caching.hpp"
#include "game/shell/Paths.hpp"

#include <string>

namespace {

// Looked up as text and apart from its image, so the two files of a sheet may come from different
// libraries.
std::string description(std::string_view file, Paths::Library library) {
    return Paths::getPath("images/" + std::string(file), engine::AssetType::Text, library);
}

// A key the caching screen did not store gives no image, and so no frames.
engine::ImageSource preloadedCharacter(std::string_view key) {
    auto found = Caching::bitmapData.find(std::string(key));
    if (found == Caching::bitmapData.end()) {
        return nullptr;
    }
    return found->second;
}

} // namespace

std::shared_ptr<engine::FrameCollection> Paths::sparrowFrames(std::string_view key, Library library,
                                                              bool fromCharacterFolder) {
    if (!fromCharacterFolder) {
        return engine::AtlasFrames::fromSparrow(imagePath(key, library),
                                                description(std::string(key) + ".xml", library));
    }
    std::string xml = description("characters/" + std::string(key) + ".xml", library);
    // With the setting on there is no second try from disk, so the key must already be in the map.
    // That key is the bare one, without "characters/".
    if (engine::G::save().data().get("cacheImages").toBool()) {
        return engine::AtlasFrames::fromSparrow(preloadedCharacter(key), xml);
    }
    return engine::AtlasFrames::fromSparrow(imagePath("characters/" + std::string(key), library),
                                            xml);
}

std::shared_ptr<engine::FrameCollection> Paths::packerFrames(std::string_view key,
                                                             Library library) {
    return engine::AtlasFrames::fromPacker(imagePath(key, library),
                                           description(std::string(key) + ".txt", library));
}
