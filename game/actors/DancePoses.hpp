#pragma once

#include "engine/scene/sprite.hpp"

#include <string>
#include <vector>

// The two-pose dance both background dancer kinds share.
namespace dance_poses {

inline constexpr double kFrameRate = 24;

// "danceLeft" and "danceRight" from the frames of `prefix` with those numbers, not looped.
void add(engine::Sprite& sprite, const std::string& prefix, const std::vector<int>& left,
         const std::vector<int>& right);
// Flips `danceDir` and plays the pose it held before: true "danceLeft", false "danceRight",
// forced from the first frame.
void next(engine::Sprite& sprite, bool& danceDir);

} // namespace dance_poses
