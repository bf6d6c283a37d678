/*
 * Checks LoadingState in two ways: its static functions called directly, and its screen run in a
 * headless game stepped frame by frame. The direct tests set a PlayState static, call the function
 * and compare the returned state, the level left in Paths, the track paths or the music. The
 * screen tests wait for the callbacks object to appear, look at what is still pending in it, then
 * step until the game's state is the target. Because the song, week and level are statics shared
 * by the tests, they are set up afresh for each one.
 */
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_data.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/audio/sound_source.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/MultiCallback.hpp"
#include "game/menus/TitleState.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LoadingStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::G::sound().useNullDevice(48000, false);
        Paths::currentLevel.reset();
        PlayState::storyWeek = 0;
    }
    void TearDown() override {
        engine::G::sound().reset();
        Paths::currentLevel.reset();
        PlayState::storyWeek = 0;
        PlayState::SONG.reset();
    }
    // Plays one second of a constant mono signal, 48000 samples at 48000 Hz. A failed assertion in
    // here returns only from this helper, not from the test that called it.
    static void playMenuMusic() {
        std::vector<float> second(48000, 0.25f);
        engine::G::sound().playMusic(
            engine::SoundSource::fromData(engine::SoundData::fromPcm(second, 1, 48000, "menu")));
        ASSERT_TRUE(engine::G::sound().music()->playing());
    }
};

TEST_F(LoadingStateTest, SetsTheLevelAndHandsTheTargetBack) {
    auto target = std::make_shared<TitleState>();
    // The level starts out empty, so even week 0 has to be written by the call; week 3, for
    // example, must give "week3".
    for (int week : {0, 3, 7}) {
        PlayState::storyWeek = week;
        EXPECT_EQ(LoadingState::getNextState(target, false), target);
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(week));
    }
    // No music yet: nothing to stop.
    EXPECT_EQ(LoadingState::getNextState(target, true), target);
}

TEST_F(LoadingStateTest, StopsTheMusicOnlyWhenAsked) {
    playMenuMusic();
    // The second argument is left out here, which must behave like false and keep the music going.
    LoadingState::getNextState(std::make_shared<TitleState>());
    EXPECT_TRUE(engine::G::sound().music()->playing());
    LoadingState::getNextState(std::make_shared<TitleState>(), true);
    EXPECT_FALSE(engine::G::sound().music()->playing());
}

TEST_F(LoadingStateTest, SongTrackPathsUseTheSongFolder) {
    struct Case {
        const char* song;
        const char* inst;
        const char* voices;
    };
    // The folder is not one plain rewrite of the title: "Duel Time" loses its space, "Metro Nice"
    // is cut to "metro" and "Iron Will" gets a hyphen.
    for (const Case& c : {Case{"Duel Time", "songs:assets/songs/dueltime/Inst.ogg",
                               "songs:assets/songs/dueltime/Voices.ogg"},
                          Case{"Metro Nice", "songs:assets/songs/metro/Inst.ogg",
                               "songs:assets/songs/metro/Voices.ogg"},
                          Case{"Iron Will", "songs:assets/songs/iron-will/Inst.ogg",
                               "songs:assets/songs/iron-will/Voices.ogg"}}) {
        PlayState::SONG = std::make_shared<SongData>();
        PlayState::SONG->song = c.song;
        EXPECT_EQ(LoadingState::getSongPath(), c.inst);
        EXPECT_EQ(LoadingState::getVocalPath(), c.voices);
    }
}

// The loading screen no screen opens, on a pack where everything it waits for is there.
class LoadingScreenTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        // The base set-up resets the asset registry, so the pack can be loaded only after it.
        MenuTest::SetUp();
        useGeneratedPack();
        startPlayers();
        PlayState::SONG = std::make_shared<SongData>();
        PlayState::SONG->song = "warmup";
    }
};

TEST_F(LoadingScreenTest, WaitsForTheIntroAndSwitchesToTheTarget) {
    // Lines are kept only from this call on, so it has to come before the screen that logs the
    // missing library is started.
    keepLog();
    PlayState::SONG->needsVoices = false;
    PlayState::storyWeek = 0;
    auto target = std::make_shared<TitleState>();
    startWith([target] { return std::make_shared<LoadingState>(target, false); });
    auto screen = current<LoadingState>();
    ASSERT_TRUE(screen);
    // The song library's future completes on the main thread.
    ASSERT_TRUE(stepUntil([&] { return screen->callbacks != nullptr; }, 0.1));
    // The instrumental (not the vocals, none needed) and the intro; "shared" is loaded and
    // "warmup" is no library of this pack.
    std::vector<std::string> pending;
    for (const auto& [key, sub] : screen->callbacks->unfired) {
        pending.push_back(key);
    }
    EXPECT_EQ(pending, (std::vector<std::string>{"0:introComplete",
                                                 "1:song:songs:assets/songs/warmup/Inst.ogg"}));
    EXPECT_TRUE(logged("Missing library: warmup"));
    ASSERT_TRUE(stepUntil([&] { return game->game().state() == target; }, 3));
    // The test's own pointer keeps the old screen alive after the switch, so its fields can still
    // be read here.
    EXPECT_TRUE(screen->callbacks == nullptr || screen->destroyed());
}

TEST_F(LoadingScreenTest, OnlyTheIntroPendsWhenEverythingIsLoaded) {
    PlayState::SONG->needsVoices = true;
    PlayState::storyWeek = 0;
    // Fetching both tracks beforehand leaves the screen nothing to wait for but the intro,
    // although this song does need voices.
    engine::Assets::getSoundBytes(LoadingState::getSongPath());
    engine::Assets::getSoundBytes(LoadingState::getVocalPath());
    auto target = std::make_shared<TitleState>();
    startWith([target] { return std::make_shared<LoadingState>(target, false); });
    auto screen = current<LoadingState>();
    ASSERT_TRUE(stepUntil([&] { return screen->callbacks != nullptr; }, 0.1));
    EXPECT_EQ(screen->callbacks->numRemaining, 1);
    EXPECT_TRUE(screen->callbacks->unfired.count("0:introComplete"));
    // The switch follows the 1.5-second timer.
    game->steps(80);
    // 80 frames at 60 a second are about 1.33 seconds, and the wait above adds at most 6 more, so
    // the timer is still running.
    EXPECT_NE(game->game().state(), target);
    ASSERT_TRUE(stepUntil([&] { return game->game().state() == target; }, 1));
    // The logo bumped and the pal danced on the beats meanwhile.
}

} // namespace
