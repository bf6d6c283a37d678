#pragma once

#include "engine/anim/atlas_image.hpp"
#include "engine/scene/frame.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Frame collections cut from texture atlases.
//
// A description is either an asset id or the description text itself (XML starts with "<",
// packer text holds "="). Anything that goes wrong (no image, a missing or damaged description)
// gives null frames and one log line naming the atlas; it never throws.
class AtlasFrames {
public:
    // Sparrow XML: <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth
    // frameHeight] [rotated="true"]/>...; frames in document order. Results are shared per
    // (image, description text) while someone holds them.
    static std::shared_ptr<FrameCollection> fromSparrow(const ImageSource& image,
                                                        const std::string& xml);
    // Packer text: one "name = x y width height" line per frame, in file order.
    static std::shared_ptr<FrameCollection> fromPacker(const ImageSource& image,
                                                       const std::string& text);

    // The parsers on their own, without lookups or the cache. Null with `error` set on a
    // damaged description.
    static std::shared_ptr<FrameCollection> parseSparrow(std::shared_ptr<Graphic> graphic,
                                                         std::string_view xml,
                                                         std::string* error = nullptr);
    static std::shared_ptr<FrameCollection> parsePacker(std::shared_ptr<Graphic> graphic,
                                                        std::string_view text,
                                                        std::string* error = nullptr);

    // Entries whose frames are still held somewhere.
    static size_t cachedCount();
    static void clearCache();
};

} // namespace engine
