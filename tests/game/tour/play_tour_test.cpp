// The tour's screens of a song: play with notes and ratings, the pause menu, the results with
// the hit graph, a story song's dialogue and the battle box.
#include "tests/game/tour/tour_shots.hpp"

#include "tests/game/session/session_fixture.hpp"

#include "game/overlays/ResultsScreen.hpp"

using namespace session_test;

namespace {

class PlayTour : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ZESTREL_REQUIRE_GL(camera);
        save().set("songPosition", true);
    }
    // Starts a song played by the bot and runs until it has played for `seconds`.
    std::shared_ptr<PlayState> playFor(const std::string& song, double seconds) {
        chooseSong(song);
        auto state = start();
        EXPECT_TRUE(stepUntil([&] { return state->songStarted; }, 60 * 30)) << song;
        // Set once the session has read its settings: the bot plays the player's side.
        PlayStateChangeables::botPlay = true;
        for (int i = 0; i < int(seconds * 60); ++i) {
            game->step(1.0 / 60);
        }
        return state;
    }
    tour::Camera camera;
};

TEST_F(PlayTour, SongMidPlayAndThePauseMenu) {
    auto state = playFor("relinked", 14);
    camera.shoot(*game, "play");
    state->openPauseMenu();
    for (int i = 0; i < 90; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "pause");
}

TEST_F(PlayTour, TheDefaultStage) {
    playFor("warmup-remix", 9);
    camera.shoot(*game, "play_stage");
}

TEST_F(PlayTour, LastStorySongWithItsRedPulse) {
    chooseSong("iron-will");
    auto state = start();
    // The countdown's second picture is up about two beats in.
    for (int i = 0; i < 60 * 2; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "countdown_iron_will");
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }, 60 * 30));
    PlayStateChangeables::botPlay = true;
    for (int i = 0; i < 60 * 6; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "play_iron_will");
}

TEST_F(PlayTour, ResultsWithTheHitGraph) {
    save().set("scoreScreen", true);
    auto state = playFor("relinked", 16);
    state->endSong();
    game->step(1.0 / 60);
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(state->subState()));
    for (int i = 0; i < 150; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "results");
}

TEST_F(PlayTour, StorySongOpensWithDialogue) {
    PlayState::isStoryMode = true;
    PlayState::dia = true;
    PlayState::storyPlaylist = {"relinked", "volatile", "xbeat", "iron-will"};
    PlayState::storyWeek = 1;
    chooseSong("relinked");
    start();
    for (int i = 0; i < 60 * 7; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "dialogue");
}

TEST_F(PlayTour, BattleBox) {
    auto state = playFor("skirmish", 2);
    state->getfake();
    for (int i = 0; i < 60 * 3; ++i) {
        game->step(1.0 / 60);
    }
    camera.shoot(*game, "battle");
}

} // namespace
