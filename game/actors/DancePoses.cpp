/*
 * Builds and alternates two one-shot poses on a sprite. The side lives in the caller's flag:
 * starting from false, successive calls play right, left, right.
 */
#include "game/actors/DancePoses.hpp"

namespace dance_poses {

void add(engine::Sprite& sprite, const std::string& prefix, const std::vector<int>& left,
         const std::vector<int>& right) {
    auto& animation = sprite.animation();
    animation.addByIndices("danceLeft", prefix, left, "", kFrameRate, false);
    animation.addByIndices("danceRight", prefix, right, "", kFrameRate, false);
}

void next(engine::Sprite& sprite, bool& danceDir) {
    bool left = danceDir;
    danceDir = !danceDir;
    sprite.animation().play(left ? "danceLeft" : "danceRight", true);
}

} // namespace dance_poses
