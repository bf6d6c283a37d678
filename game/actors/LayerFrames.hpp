#pragma once

#include "engine/scene/frame.hpp"
#include "game/shell/Paths.hpp"

#include <memory>
#include <string_view>

// Atlas frames of an image key and its frame description in the same library: the image is
// "images/<key>.png", the description "images/<key>.xml" (Sparrow) or "images/<key>.txt"
// (sprite-sheet packer). Null when either is missing (logged by the asset layer).
std::shared_ptr<engine::FrameCollection> sparrowFramesOf(std::string_view key,
                                                         Paths::Library library);
std::shared_ptr<engine::FrameCollection> packerFramesOf(std::string_view key,
                                                        Paths::Library library);
