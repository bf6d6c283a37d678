// Retrying a story song from the game-over screens brings back the same song.
#include "game/overlays/GameOverDialogue.hpp"
#include "scripted_fixture.hpp"

using namespace scripted_test;

namespace {

class StoryRetryTest : public ScriptedTest {};

TEST_F(StoryRetryTest, RetryFromTheDialogueGameOverPlaysTheSameSong) {
    // Set before the song loads; the last checks look for it in useDownscroll after the retry.
    save().set("downscroll", true);
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 0;
    PlayState::storyPlaylist = {"Warmup-remix"};
    auto state = playSong("Warmup-remix");
    ASSERT_EQ(state->curSong, "Warmup-remix");
    state->health = 0;
    // The roll is arranged before the step that meets zero health, because the cast below needs
    // the dialogue kind of game over.
    ASSERT_TRUE(arrangeRoll([](double roll) { return roll < 5; }));
    game->step(1.0 / 60);
    auto over = std::dynamic_pointer_cast<GameOverDialogue>(state->subState());
    ASSERT_TRUE(over);
    // The retry is asked for only once startVibin is set.
    ASSERT_TRUE(stepUntil([&] { return over->startVibin; }, 60 * 30));
    over->startRetry();
    // A null state would also end this wait, so the next assertion rules it out.
    ASSERT_TRUE(stepUntil([&] { return game->state<PlayState>() != state; }, 60 * 10));
    auto retried = game->state<PlayState>();
    ASSERT_TRUE(retried);
    game->steps(5);
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "Warmup-remix");
    EXPECT_EQ(retried->curSong, "Warmup-remix");
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);
    EXPECT_TRUE(PlayState::isStoryMode);
}

} // namespace
