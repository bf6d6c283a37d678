#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/actors/Stage.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the play state does with a stage's lists, shared by the session and the script's game
// object.

// Adds every entry of `toAdd` to the play state, in list order (behind what is added later).
void addStageBehind(engine::Group& playState, const Stage& stage);

// Swaps the current stage's `toAdd` layers for those of a new stage built from `name`: the old
// layers leave their member slots empty, and the new ones fill those slots first, so they keep
// the old draw positions (extra layers land in front of everything). Front layers and the camera
// zoom stay as they are. The new stage becomes `PlayState::Stage`.
std::shared_ptr<Stage> changeStage(engine::Group& playState, std::optional<std::string> name);

// Fades a sprite's alpha to `alpha` over `seconds` without easing (the session's tween).
using StageFade = std::function<void(engine::Sprite& sprite, double alpha, double seconds)>;

// The step-timed layers of the step `curStep`: with `hideLastBG` every other registered layer
// fades out and the step's layers fade in over `tweenDuration`; otherwise the step's layers
// toggle their visibility.
void showSlowBacks(const Stage& stage, int curStep, const StageFade& fade);
