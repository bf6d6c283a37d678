#pragma once

#include "game/actors/CharacterTable.hpp"

#include "engine/scene/frame.hpp"

#include <memory>
#include <string>

// Loads a character's atlas from the character folder of the "shared" library. With the
// `cacheImages` setting on, the image is the one preloaded at start-up under the atlas key.
class CharacterAtlas {
public:
    CharacterAtlas() = delete;

    // Null (with a log line naming the character) when the description or the image is missing
    // or cannot be read.
    static std::shared_ptr<engine::FrameCollection> load(const std::string& character,
                                                         const std::string& key, AtlasKind kind);
};
