/*
 * Animates stage props: a passing car, a train, a lightning strike and a camera zoom. The car and
 * the train run as cycles. fastCarDrive launches the car and schedules resetFastCar to park it
 * again, while trainStart starts a sound whose playback position later sets the train moving in
 * updateTrainPos, until trainReset restores the starting state. Both cycles do nothing while the
 * "distractions" setting is off.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Stage.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"

namespace {

constexpr double kCarResetSeconds = 2;
constexpr double kCarStartX = -12600;
constexpr double kTrainStep = 400;
constexpr double kTrainWrapAt = -2000;
constexpr double kTrainWrapTo = -1150;
constexpr double kTrainGoneAt = -4000;
constexpr double kTrainLeavesAfterMs = 4700;
constexpr int32_t kTrainCars = 8;

bool distractions() {
    return engine::G::save().data()["distractions"].toBool();
}

// A prop of the current stage by name; the classic stages always have theirs.
std::shared_ptr<engine::Sprite> stageBack(const char* name) {
    if (!PlayState::Stage) {
        return nullptr;
    }
    auto found = PlayState::Stage->swagBacks.find(name);
    // Looking up with find keeps an unknown name from being inserted; callers test the result for
    // null.
    return found == PlayState::Stage->swagBacks.end() ? nullptr : found->second;
}

} // namespace

void PlayState::fastCarDrive() {
    if (!distractions()) {
        return;
    }
    engine::G::sound().play(Paths::randomSoundPath("carPass", 0, 1), 0.7);
    const int32_t distance = engine::G::random().integer(170, 220);
    if (auto car = stageBack("fastCar")) {
        // Dividing by the frame time turns a step per frame into a speed: 200 at a frame time of
        // 1/60 gives 200 * 60 * 3 = 36000.
        car->velocity.x = (distance / engine::G::elapsed()) * 3;
    }
    fastCarCanDrive = false;
    scripted::after(*this, kCarResetSeconds, [](PlayState& session) { session.resetFastCar(); });
}

void PlayState::resetFastCar() {
    if (!distractions()) {
        return;
    }
    const int32_t y = engine::G::random().integer(140, 250);
    if (auto car = stageBack("fastCar")) {
        car->x = kCarStartX;
        car->y = y;
        car->velocity.x = 0;
    }
    fastCarCanDrive = true;
}

void PlayState::trainStart() {
    if (!distractions()) {
        return;
    }
    trainMoving = true;
    if (trainSound && !trainSound->playing()) {
        trainSound->play(true);
    }
}

void PlayState::updateTrainPos() {
    if (!distractions()) {
        return;
    }
    // The sound is the clock: the train stays put until playback reaches 4700 ms.
    if (trainSound && trainSound->time() >= kTrainLeavesAfterMs) {
        startedMoving = true;
        if (pal) {
            pal->playAnim("hairBlow");
        }
    }
    auto train = stageBack("metroTrain");
    if (!startedMoving || !train) {
        return;
    }
    train->x -= kTrainStep;
    // Wrapping makes one sprite pass for a long train. From -1150 it steps to -1550, -1950 and
    // -2350, then jumps back and uses up one car. The eighth wrap sets trainFinishing, after which
    // it runs on past -4000 and resets.
    if (train->x < kTrainWrapAt && !trainFinishing) {
        train->x = kTrainWrapTo;
        trainCars -= 1;
        if (trainCars <= 0) {
            trainFinishing = true;
        }
    }
    if (train->x < kTrainGoneAt && trainFinishing) {
        trainReset();
    }
}

void PlayState::trainReset() {
    if (!distractions()) {
        return;
    }
    if (pal) {
        pal->playAnim("hairFall");
    }
    if (auto train = stageBack("metroTrain")) {
        train->x = engine::G::width() + 200;
    }
    trainMoving = false;
    trainCars = kTrainCars;
    trainFinishing = false;
    startedMoving = false;
}

// Unlike the car and the train, this does not consult the distractions setting.
void PlayState::lightningStrike() {
    engine::G::sound().play(Paths::randomSoundPath("thunder_", 1, 2));
    if (auto haunt = stageBack("hauntBG")) {
        haunt->animation().play("lightning");
    }
    lightningStrikeBeat = curBeat;
    lightningOffset = engine::G::random().integer(8, 24);
    if (hero) {
        hero->playAnim("scared", true);
    }
    if (pal) {
        pal->playAnim("scared", true);
    }
}

void PlayState::tweenCamIn() {
    // The duration is four steps converted from milliseconds to seconds: a stepCrochet of 150
    // gives 0.6 s.
    scripted::tweenField(engine::G::camera(), "zoom", 1.3, Conductor::stepCrochet * 4 / 1000,
                         engine::Ease::elasticInOut);
}
