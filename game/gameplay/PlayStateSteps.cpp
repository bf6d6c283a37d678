/*
 * Runs the work due at each new step of the song. It realigns the vocals when the music has
 * drifted from the song clock, then switches stage backgrounds, and only then tells the modchart
 * script and runs the song's own scripted steps. A script's stepHit therefore sees the new
 * backgrounds, but not yet what the scripted steps do.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "game/actors/Stage.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"

#include <algorithm>

namespace {

// The music may drift this far from the song clock, either way, before the vocals are realigned.
constexpr double kResyncToleranceMs = 20;

bool listed(const std::vector<Stage::SpritePtr>& sprites, const Stage::SpritePtr& sprite) {
    return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
}

} // namespace

void PlayState::stepHit() {
    MusicBeatState::stepHit();

    if (const auto& music = engine::G::sound().music()) {
        const double drift = music->time() - Conductor::songPosition;
        if (drift > kResyncToleranceMs || drift < -kResyncToleranceMs) {
            resyncVocals();
        }
    }
    switchSlowBacks();
    if (executeModchart && luaModchart) {
        luaModchart->setVar("curStep", engine::Value(curStep));
        luaModchart->executeState("stepHit", {engine::Value(curStep)});
    }
    runSongSteps();
}

void PlayState::switchSlowBacks() {
    if (!Stage) {
        return;
    }
    const auto step = Stage->slowBacks.find(curStep);
    if (step == Stage->slowBacks.end()) {
        return;
    }
    const auto& shown = step->second;
    // Here a step toggles its sprites, so one listed at two steps is back in its first state after
    // the second.
    if (!Stage->hideLastBG) {
        for (const auto& sprite : shown) {
            sprite->visible = !sprite->visible;
        }
        return;
    }
    // With hideLastBG the step names the full set to show: others fade out while its sprites fade
    // in over the same duration.
    for (const auto& [name, back] : Stage->swagBacks) {
        if (back && !listed(shown, back)) {
            scripted::tweenField(back, "alpha", 0, Stage->tweenDuration, engine::Ease::linear);
        }
    }
    for (const auto& sprite : shown) {
        scripted::tweenField(sprite, "alpha", 1, Stage->tweenDuration, engine::Ease::linear);
    }
}
