// The classic stages' props: the car that passes and comes back, the train that waits for its
// sound, passes eight times and resets, the lightning, and the zoom-in; none of the first three
// moves with distractions off.
#include "engine/audio/sound.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Stage.hpp"
#include "scripted_fixture.hpp"

using namespace scripted_test;

namespace {

class StagePropsTest : public ScriptedTest {
protected:
    std::shared_ptr<PlayState> onStage(const std::string& stage, bool distractions) {
        auto state = playSong("relinked");
        save().set("distractions", distractions);
        PlayState::Stage = std::make_shared<::Stage>(stage);
        return state;
    }
};

} // namespace

TEST_F(StagePropsTest, CarDrivesPastAndIsBackTwoSecondsLater) {
    auto state = onStage("cruiser", true);
    auto car = PlayState::Stage->swagBacks.at("fastCar");
    state->resetFastCar();
    EXPECT_EQ(car->x, -12600);
    EXPECT_GE(car->y, 140);
    EXPECT_LE(car->y, 250);
    EXPECT_TRUE(state->fastCarCanDrive);

    state->fastCarDrive();
    // (170 to 220 px) / the frame's elapsed time × 3.
    const double perFrame = engine::G::elapsed();
    EXPECT_GE(car->velocity.x, 170 / perFrame * 3);
    EXPECT_LE(car->velocity.x, 220 / perFrame * 3);
    EXPECT_FALSE(state->fastCarCanDrive);
    hold(1.9);
    EXPECT_FALSE(state->fastCarCanDrive);
    hold(0.2);
    EXPECT_TRUE(state->fastCarCanDrive);
    EXPECT_EQ(car->velocity.x, 0);
    EXPECT_EQ(car->x, -12600);
}

TEST_F(StagePropsTest, TrainWaitsForItsSoundPassesEightTimesAndResets) {
    auto state = onStage("metro", true);
    // The stock pal, whose hair the train blows.
    PlayState::pal = std::make_shared<Character>(400, 130, "pal");
    auto train = PlayState::Stage->swagBacks.at("metroTrain");
    ASSERT_TRUE(PlayState::trainSound);
    state->trainStart();
    EXPECT_TRUE(state->trainMoving);
    game->step(1.0 / 60);
    EXPECT_TRUE(PlayState::trainSound->playing());

    // Before the sound has played 4.7 s nothing moves.
    const double start = train->x;
    state->updateTrainPos();
    EXPECT_FALSE(state->startedMoving);
    EXPECT_EQ(train->x, start);

    PlayState::trainSound->setTime(4800);
    game->step(1.0 / 60);
    int moves = 0;
    int wraps = 0;
    while (state->trainMoving && moves < 1000) {
        const double before = train->x;
        state->updateTrainPos();
        ++moves;
        if (state->trainMoving) {
            EXPECT_EQ(PlayState::pal->animation().name(), "hairBlow");
        }
        wraps += train->x > before;
    }
    EXPECT_EQ(wraps, 8 + 1); // eight cars, then the reset back to the right edge
    EXPECT_EQ(train->x, engine::G::width() + 200);
    EXPECT_EQ(state->trainCars, 8);
    EXPECT_FALSE(state->trainFinishing);
    EXPECT_FALSE(state->startedMoving);
    EXPECT_EQ(PlayState::pal->animation().name(), "hairFall");
}

TEST_F(StagePropsTest, WithoutDistractionsNeitherCarNorTrainMoves) {
    // Built with its props, then the setting is turned off.
    auto state = onStage("cruiser", true);
    auto car = PlayState::Stage->swagBacks.at("fastCar");
    auto metro = std::make_shared<::Stage>("metro");
    save().set("distractions", false);
    const double x = car->x;
    state->fastCarCanDrive = false;
    state->resetFastCar();
    state->fastCarDrive();
    EXPECT_EQ(car->x, x);
    EXPECT_EQ(car->velocity.x, 0);
    // The car never becomes ready again.
    EXPECT_FALSE(state->fastCarCanDrive);

    PlayState::Stage = metro;
    state->trainStart();
    EXPECT_FALSE(state->trainMoving);
    state->trainMoving = true;
    state->startedMoving = true;
    const double trainX = PlayState::Stage->swagBacks.at("metroTrain")->x;
    state->updateTrainPos();
    state->trainReset();
    EXPECT_EQ(PlayState::Stage->swagBacks.at("metroTrain")->x, trainX);
    EXPECT_TRUE(state->trainMoving);
}

TEST_F(StagePropsTest, LightningScaresThePlayerAndThePal) {
    auto state = onStage("haunt", false);
    state->curStep = 400;
    state->updateBeat();
    state->lightningStrike();
    EXPECT_EQ(state->lightningStrikeBeat, 100);
    EXPECT_GE(state->lightningOffset, 8);
    EXPECT_LE(state->lightningOffset, 24);
    EXPECT_EQ(PlayState::hero->animation().name(), "scared");
    EXPECT_EQ(PlayState::Stage->swagBacks.at("hauntBG")->animation().name(), "lightning");
}

TEST_F(StagePropsTest, CameraZoomsInOverOneBeat) {
    auto state = playSong("relinked");
    state->camZooming = false;
    state->tweenCamIn();
    hold(Conductor::stepCrochet * 4 / 1000 + 0.02);
    EXPECT_DOUBLE_EQ(engine::G::camera()->zoom, 1.3);
}
