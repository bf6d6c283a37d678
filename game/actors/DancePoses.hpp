#pragma once

#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"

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

// `danceDir` and `dance` by name on a dancer class; returns the table for more entries.
template <class Dancer> engine::props::Builder<Dancer> defineProps(std::string_view className) {
    auto table = engine::props::define<Dancer>(className);
    table.template extends<engine::Sprite>()
        .field("danceDir", &Dancer::danceDir)
        .method("dance", [](Dancer& dancer, engine::props::Args) {
            dancer.dance();
            return engine::Value();
        });
    return table;
}

} // namespace dance_poses
