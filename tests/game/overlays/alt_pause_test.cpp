// The alternative pause screen: the silenced song, the two buttons and where accept leads.
#include "overlay_fixture.hpp"

#include "game/overlays/AltPauseScreen.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Song.hpp"

namespace {

using engine::Key;

// Runs the pause screen as the game's own state, not as an overlay, so the place accept leads to
// can be read from currentScreen(). A chart is loaded before each test, after the base set-up has
// cleared the statics. Keys go in through step(), and one more empty frame follows accept before
// the new screen is checked.
class AltPauseTest : public overlay_test::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        PlayState::SONG = Song::loadFromJson("xbeat", "xbeat");
    }
    static int shownFrame(engine::Sprite& button) {
        return button.animation().curAnim()->curFrame();
    }
};

TEST_F(AltPauseTest, StopsTheSongAndHighlightsReplay) {
    engine::G::sound().playMusic(Paths::instrumentalPath("xbeat"));
    // Paused first, so the music is already not playing: only the isPaused() check below can tell
    // a full stop from a pause left as it was.
    engine::G::sound().music()->pause();
    auto screen = start<AltPauseScreen>();
    EXPECT_FALSE(engine::G::sound().music()->playing());
    EXPECT_FALSE(engine::G::sound().music()->isPaused());
    EXPECT_TRUE(screen->replaySelect);
    EXPECT_EQ(shownFrame(*screen->replayButton), 1);
    EXPECT_EQ(shownFrame(*screen->cancelButton), 0);
    EXPECT_DOUBLE_EQ(screen->replayButton->x, 1280 * 0.28);
    EXPECT_DOUBLE_EQ(screen->cancelButton->y, 720 * 0.7);
    // The frames stay where they are put.
    steps(30);
    EXPECT_EQ(shownFrame(*screen->replayButton), 1);

    // Left and right together toggle once; either again toggles back.
    step({Key::LEFT, Key::RIGHT});
    // The key releases queued by the last step are fed here, so RIGHT below counts as a new press.
    step();
    EXPECT_FALSE(screen->replaySelect);
    EXPECT_EQ(shownFrame(*screen->replayButton), 0);
    EXPECT_EQ(shownFrame(*screen->cancelButton), 1);
    step({Key::RIGHT});
    EXPECT_TRUE(screen->replaySelect);
}

TEST_F(AltPauseTest, AcceptLeadsToTheSongOrTheMainMenu) {
    // Not the fixture's 0, so a reset on the way to the session would show.
    PlayState::startTime = 2500;
    start<AltPauseScreen>();
    step();
    step({Key::ENTER});
    step();
    EXPECT_EQ(currentScreen(), "session");
    EXPECT_EQ(PlayState::startTime, 2500) << "the abandoned song's statics stay";

    start<AltPauseScreen>();
    step();
    step({Key::A});
    step({Key::ENTER});
    step();
    EXPECT_EQ(currentScreen(), "MAIN MENU");
}

// Over a watched replay: replay plays the replay again, cancel ends it.
TEST_F(AltPauseTest, AWatchedReplayGoesOnWithReplayAndEndsWithCancel) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "replay");
        PlayState::loadRep = true;
        PlayState::rep = std::make_shared<Replay>("watched");
        start<AltPauseScreen>();
        step();
        if (cancel) {
            step({Key::A});
        }
        step({Key::ENTER});
        step();
        EXPECT_EQ(currentScreen(), cancel ? "MAIN MENU" : "session");
        // Replay keeps the flag and the replay object for the next session; cancel clears both.
        EXPECT_EQ(PlayState::loadRep, !cancel);
        EXPECT_EQ(PlayState::rep != nullptr, !cancel);
    }
}

} // namespace
