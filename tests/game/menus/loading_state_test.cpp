#include "engine/audio/sound_data.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/audio/sound_source.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/TitleState.hpp"
#include "game/shell/Paths.hpp"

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
    }
    static void playMenuMusic() {
        std::vector<float> second(48000, 0.25f);
        engine::G::sound().playMusic(
            engine::SoundSource::fromData(engine::SoundData::fromPcm(second, 1, 48000, "menu")));
        ASSERT_TRUE(engine::G::sound().music()->playing());
    }
};

TEST_F(LoadingStateTest, SetsTheLevelAndHandsTheTargetBack) {
    auto target = std::make_shared<TitleState>();
    for (int week : {0, 3}) {
        PlayState::storyWeek = week;
        EXPECT_EQ(LoadingState::getNextState(target, false), target);
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(week));
    }
    // No music yet: nothing to stop.
    EXPECT_EQ(LoadingState::getNextState(target, true), target);
}

TEST_F(LoadingStateTest, StopsTheMusicOnlyWhenAsked) {
    playMenuMusic();
    LoadingState::getNextState(std::make_shared<TitleState>(), false);
    EXPECT_TRUE(engine::G::sound().music()->playing());
    LoadingState::getNextState(std::make_shared<TitleState>(), true);
    EXPECT_FALSE(engine::G::sound().music()->playing());
}

} // namespace
