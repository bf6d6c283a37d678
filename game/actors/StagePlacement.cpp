/*
 * Moves a stage's layers into and out of the play state and reveals the step-timed ones.
 */
#include "game/actors/StagePlacement.hpp"

#include "game/gameplay/PlayState.hpp"

#include <algorithm>

void addStageBehind(engine::Group& playState, const Stage& stage) {
    for (const auto& layer : stage.toAdd) {
        playState.add(layer);
    }
}

std::shared_ptr<Stage> changeStage(engine::Group& playState, std::optional<std::string> name) {
    if (PlayState::Stage) {
        for (const auto& layer : PlayState::Stage->toAdd) {
            playState.remove(layer, false);
        }
    }
    auto stage = std::make_shared<Stage>(std::move(name));
    // Replaced only now, because the removal loop reads the old layers through this pointer.
    PlayState::Stage = stage;
    addStageBehind(playState, *stage);
    return stage;
}

void showSlowBacks(const Stage& stage, int curStep, const StageFade& fade) {
    auto step = stage.slowBacks.find(curStep);
    if (step == stage.slowBacks.end()) {
        return;
    }
    const auto& shown = step->second;
    if (!stage.hideLastBG) {
        for (const auto& sprite : shown) {
            // A layer built hidden appears and a visible one disappears, so a second call for the
            // same step undoes the first.
            sprite->visible = !sprite->visible;
        }
        return;
    }
    if (!fade) {
        return;
    }
    for (const auto& [key, sprite] : stage.swagBacks) {
        // Compared by pointer, so a step layer that also has a key is spared the fade to 0.
        if (std::find(shown.begin(), shown.end(), sprite) == shown.end()) {
            fade(*sprite, 0, stage.tweenDuration);
        }
    }
    for (const auto& sprite : shown) {
        fade(*sprite, 1, stage.tweenDuration);
    }
}
