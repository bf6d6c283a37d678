// The developer's start of a song from the command line.
#include "game/gameplay/DirectSongStart.hpp"
#include "game/menus/Caching.hpp"
#include "session_fixture.hpp"

using namespace session_test;

TEST(DirectSongArguments, TakesSongAndDifficultyAndLeavesTheRest) {
    std::vector<std::string> args{"--window-width=800", "--song=Iron Will", "--difficulty=2"};
    const auto request = direct_song::takeArguments(args);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->song, "Iron Will");
    EXPECT_EQ(request->difficulty, 2);
    // Recognised arguments are removed from the list and the others stay for whoever reads it
    // next.
    EXPECT_EQ(args, std::vector<std::string>{"--window-width=800"});

    std::vector<std::string> bad{"--song=warmup", "--difficulty=7"};
    // A difficulty out of range becomes 1 and does not spoil the request.
    EXPECT_EQ(direct_song::takeArguments(bad)->difficulty, 1);
    std::vector<std::string> none{"--difficulty=0"};
    // Without a song there is no request, but the difficulty argument is taken out all the same.
    EXPECT_FALSE(direct_song::takeArguments(none));
    EXPECT_TRUE(none.empty());
}

namespace {

// The caching screen without its start-up work, which needs the running program.
class QuietCaching : public Caching {
public:
    void create() override {}
};

} // namespace

TEST_F(SessionTest, SongAskedForStartsAfterTheCachingScreen) {
    // The request is stored before the game exists and picked up when the caching screen hands
    // over.
    direct_song::startAfterCaching({"volatile", 0});
    game = zestrel::test::HeadlessGame::with<QuietCaching>();
    // A few frames are enough for the change of state; the song itself starts later, so it is
    // waited for below.
    game->steps(3);
    const auto state = game->state<PlayState>();
    ASSERT_TRUE(state);
    EXPECT_EQ(PlayState::SONG->song, "volatile");
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    EXPECT_FALSE(PlayState::isStoryMode);
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }));
}

TEST_F(SessionTest, SongThatHasNoChartIsRefused) {
    // SONG is static and may hold an earlier test's chart. Cleared first, it shows that a refused
    // start leaves nothing behind.
    PlayState::SONG.reset();
    EXPECT_FALSE(direct_song::startSong({"no-such-song", 1}));
    EXPECT_FALSE(PlayState::SONG);
}
