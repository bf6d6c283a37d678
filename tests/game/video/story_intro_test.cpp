// The story intro of "iron-will" through the real cutscene player: the session plays the clip over
// the game, and its end starts the song again without the video, which then counts down. A
// missing clip does the same at once.
#include "engine/scene/g.hpp"
#include "game/video/vlc/VlcBitmap.hpp"
#include "tests/game/session/session_fixture.hpp"
#include "tests/support/staged_game.hpp"

#include <filesystem>

namespace {

class StoryIntroTest : public session_test::SessionTest {
protected:
    void TearDown() override {
        first.reset();
        staged.reset();
        SessionTest::TearDown();
    }

    // The video found or not beside the program, as the session's relative path looks for it.
    void startStory(bool withVideos) {
        if (withVideos) {
            std::filesystem::create_directory_symlink(
                std::filesystem::path(ZESTREL_ROOT_DIR) / "assets/videos", "assets/videos");
        }
        PlayState::isStoryMode = true;
        PlayState::storyWeek = 1;
        PlayState::storyPlaylist = {"iron-will"};
        chooseSong("iron-will");
        staged = std::make_unique<zestrel::test::StagedGame>(
            [] { return LoadingState::getNextState(std::make_shared<PlayState>(), false); });
        first = staged->game().state();
    }

    std::shared_ptr<vlc::VlcBitmap> videoOnTop() {
        for (int i = 0; i < staged->game().numChildren(); ++i) {
            if (auto bitmap =
                    std::dynamic_pointer_cast<vlc::VlcBitmap>(staged->game().childAt(i))) {
                return bitmap;
            }
        }
        return nullptr;
    }

    bool songStartedAgain() {
        auto now = std::dynamic_pointer_cast<PlayState>(staged->game().state());
        return now && now != first;
    }

    std::unique_ptr<zestrel::test::StagedGame> staged;
    std::shared_ptr<engine::State> first;
};

} // namespace

TEST_F(StoryIntroTest, ClipPlaysOverTheGameThenTheSongCountsDown) {
    startStory(true);
    ASSERT_TRUE(first);
    std::shared_ptr<vlc::VlcBitmap> bitmap;
    ASSERT_TRUE(staged->runUntil(
        [&] {
            bitmap = videoOnTop();
            return bitmap && bitmap->initComplete;
        },
        10));
    EXPECT_EQ(bitmap->videoWidth, 320);
    EXPECT_FALSE(songStartedAgain());
    EXPECT_FALSE(PlayState::aaaaaaaaaaaaaa);

    ASSERT_TRUE(staged->runUntil([&] { return songStartedAgain(); }, 10));
    EXPECT_FALSE(videoOnTop());
    auto song = std::dynamic_pointer_cast<PlayState>(staged->game().state());
    ASSERT_TRUE(staged->runUntil([&] { return song->startedCountdown; }, 5));
}

TEST_F(StoryIntroTest, MissingClipGoesStraightToTheSong) {
    startStory(false);
    ASSERT_TRUE(staged->runUntil([&] { return songStartedAgain(); }, 12));
    EXPECT_FALSE(videoOnTop());
}
