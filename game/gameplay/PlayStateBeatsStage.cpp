/*
 * Moves the stage props on each beat and rolls for the random events: the car, the train and the
 * lightning. stagePropsBeat finds the handler whose name equals the current stage, runs it, and
 * then treats lightning separately for any stage with hauntLevel set. The handlers read the static
 * Stage, which stagePropsBeat has tested for null, while counters that last between beats live in
 * PlayState.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/save/save.hpp"
#include "engine/util/random.hpp"
#include "game/actors/BackgroundDancer.hpp"
#include "game/actors/BackgroundGirls.hpp"
#include "game/actors/Stage.hpp"
#include "game/shell/Conductor.hpp"

namespace {

// At this tempo and above the train and the lightning come far more often.
constexpr double kFrantic = 320;
constexpr double kCarChance = 10;

// Read from the save data on each call, so a changed setting counts from the next beat.
bool distractions() {
    return engine::G::save().data()["distractions"].toBool();
}

// Gives null for a group the stage lacks, so callers test the result before use.
Stage::GroupPtr stageGroup(const char* name) {
    auto found = PlayState::Stage->swagGroup.find(name);
    return found == PlayState::Stage->swagGroup.end() ? nullptr : found->second;
}

void cruiserBeat(PlayState& s) {
    if (!distractions()) {
        return;
    }
    if (auto dancers = stageGroup("grpCruiserDancers")) {
        dancers->forEach([](const std::shared_ptr<engine::Sprite>& dancer) {
            // Members of another sprite type fail the cast and are left alone.
            if (auto* d = dynamic_cast<BackgroundDancer*>(dancer.get())) {
                d->dance();
            }
        });
    }
    if (engine::G::random().real(0, 100) < kCarChance && s.fastCarCanDrive) {
        s.fastCarDrive();
    }
}

void marketBeat(PlayState&) {
    if (!distractions()) {
        return;
    }
    for (const auto& back : PlayState::Stage->animatedBacks) {
        back->animation().play("idle");
    }
}

void metroBeat(PlayState& s) {
    if (distractions()) {
        if (!s.trainMoving) {
            s.trainCooldown += 1;
        }
        auto lights = stageGroup("metroCityLights");
        // The length test also keeps the random range below valid; an empty group would ask for 0
        // to -1.
        if (s.curBeat % 4 == 0 && lights && lights->length() > 0) {
            lights->forEach(
                [](const std::shared_ptr<engine::Sprite>& light) { light->visible = false; });
            s.curLight = engine::G::random().integer(0, lights->length() - 1);
            if (const auto& lit = lights->members()[size_t(s.curLight)]) {
                lit->visible = true;
            }
        }
    }
    // The roll happens with distractions off too; only the start needs them.
    if (s.curBeat % 8 == 4) {
        // Above 320 BPM the chance of 150 beats every roll from 0 to 100, so only the other
        // conditions decide; otherwise about 30% of the rolls pass.
        const double chance = Conductor::bpm > kFrantic ? 150 : 30;
        if (engine::G::random().real(0, 100) < chance && !s.trainMoving && s.trainCooldown > 8 &&
            distractions()) {
            // The cooldown grows by one per beat without a moving train and must reach 9.
            // Restarting at 0 takes 9 such beats, restarting at -4 takes 13.
            s.trainCooldown = engine::G::random().integer(-4, 0);
            s.trainStart();
        }
    }
}

void academyBeat(PlayState&) {
    if (!distractions()) {
        return;
    }
    auto found = PlayState::Stage->swagBacks.find("bgGirls");
    if (found == PlayState::Stage->swagBacks.end()) {
        return;
    }
    if (auto* girls = dynamic_cast<BackgroundGirls*>(found->second.get())) {
        girls->dance();
    }
}

struct StageBeat {
    std::string_view stage;
    void (*action)(PlayState&);
};

const StageBeat kStageBeats[] = {
    {"cruiser", cruiserBeat},
    {"market", marketBeat},
    {"metro", metroBeat},
    {"academy", academyBeat},
};

} // namespace

void PlayState::stagePropsBeat() {
    if (!Stage) {
        return;
    }
    for (const StageBeat& row : kStageBeats) {
        if (row.stage == Stage->curStage) {
            row.action(*this);
        }
    }
    if (Stage->hauntLevel) {
        const double chance = Conductor::bpm > kFrantic ? 100 : 10;
        // A strike also needs more than lightningOffset beats since the last one, however high the
        // chance is.
        if (engine::G::random().real(0, 100) < chance &&
            curBeat > lightningStrikeBeat + lightningOffset && distractions()) {
            lightningStrike();
        }
    }
}
