#include "game/actors/LayerFrames.hpp"

#include "engine/anim/atlas_frames.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/sprite.hpp"

#include <string>

namespace {

struct AtlasParts {
    std::shared_ptr<engine::Graphic> image;
    std::string description;
};

std::optional<AtlasParts> atlasParts(std::string_view key, Paths::Library library,
                                     std::string_view extension) {
    std::string imageId = Paths::imagePath(key, library);
    std::string textId = Paths::getPath("images/" + std::string(key) + std::string(extension),
                                        engine::AssetType::Text, library);
    auto image = engine::graphicFromAsset(imageId, false, "");
    std::optional<std::string> text = engine::Assets::getText(textId);
    if (!image || !text) {
        return std::nullopt;
    }
    return AtlasParts{std::move(image), std::move(*text)};
}

} // namespace

std::shared_ptr<engine::FrameCollection> sparrowFramesOf(std::string_view key,
                                                         Paths::Library library) {
    auto parts = atlasParts(key, library, ".xml");
    return parts ? engine::AtlasFrames::fromSparrow(parts->image, parts->description) : nullptr;
}

std::shared_ptr<engine::FrameCollection> packerFramesOf(std::string_view key,
                                                        Paths::Library library) {
    auto parts = atlasParts(key, library, ".txt");
    return parts ? engine::AtlasFrames::fromPacker(parts->image, parts->description) : nullptr;
}
