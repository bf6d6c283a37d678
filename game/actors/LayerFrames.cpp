/*
 * Turns one image key into atlas frames: the image and its text description are resolved in the
 * same library, then both ids go to the engine's reader. The two loaders differ in the
 * description's extension and the reader they call.
 */
#include "game/actors/LayerFrames.hpp"

#include "engine/anim/atlas_frames.hpp"

#include <string>

namespace {

// Key "bg/tree" with ".xml" resolves "images/bg/tree.xml" as a text asset.
std::string descriptionId(std::string_view key, Paths::Library library,
                          std::string_view extension) {
    return Paths::getPath("images/" + std::string(key) + std::string(extension),
                          engine::AssetType::Text, library);
}

} // namespace

std::shared_ptr<engine::FrameCollection> sparrowFramesOf(std::string_view key,
                                                         Paths::Library library) {
    return engine::AtlasFrames::fromSparrow(Paths::imagePath(key, library),
                                            descriptionId(key, library, ".xml"));
}

std::shared_ptr<engine::FrameCollection> packerFramesOf(std::string_view key,
                                                        Paths::Library library) {
    return engine::AtlasFrames::fromPacker(Paths::imagePath(key, library),
                                           descriptionId(key, library, ".txt"));
}
