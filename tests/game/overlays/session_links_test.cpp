// The session reaches the overlays through its links: the real pause menu opens over a real
// song, and the song's end writes its replay.
#include "overlay_fixture.hpp"

#include "engine/text/text.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/overlays/AltPauseScreen.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/overlays/GameOverBattle.hpp"
#include "game/overlays/GameOverDialogue.hpp"
#include "game/overlays/GameOverSubstate.hpp"
#include "game/overlays/PauseSubState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/ResultsScreen.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Song.hpp"

namespace {

// An empty subclass gives these tests their own suite name and keeps the fixture's helpers. They
// call the session_links functions and share state through PlayState's statics: the tests that run
// a session set SONG before creating it, and rep is filled by makeReplay before saveReplay and
// applyReplaySettings are called.
class SessionLinksTest : public overlay_test::OverlayTest {};

TEST_F(SessionLinksTest, APausedSongShowsThePauseMenu) {
    PlayState::SONG = Song::loadFromJson("xbeat", "xbeat");
    auto song = start<PlayState>();
    steps(5);
    song->openPauseMenu();
    step();
    // The cast proves the link: any other overlay, or none, gives a null menu, and the assertion
    // stops before levelInfo is read through it.
    auto menu = std::dynamic_pointer_cast<PauseSubState>(song->subState());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->levelInfo->text(), PlayState::SONG->song);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(session_links::makeResultsScreen()));
}

TEST_F(SessionLinksTest, TheSongsEndWritesItsReplay) {
    PlayState::SONG = song("Link Song");
    auto running = session();
    useScratchFolder();
    scratch.mkdir("assets/replays");
    // One record holds strum time, sustain length, lane and ms off; saveJudge keeps its judgement
    // at the same index.
    running->saveNotes = {{500, 0, 1, 4}};
    running->saveJudge = {"sick"};
    running->replayAna = std::make_shared<Analysis>();
    PlayState::rep = session_links::makeReplay("na");
    session_links::saveReplay(*running);
    ASSERT_TRUE(PlayState::rep);
    EXPECT_TRUE(scratch.has("assets/replays/" + PlayState::rep->path));
    EXPECT_EQ(PlayState::rep->replay.get("songName"), engine::Value("Link Song"));
    // This compares pointers, so the replay has to share the session's Analysis object; an equal
    // copy would fail.
    EXPECT_EQ(PlayState::rep->replay.ana, running->replayAna);

    // Played back, the record's downscroll and safe frames apply.
    PlayState::rep->replay.set("isDownscroll", true);
    PlayState::rep->replay.set("sf", 6);
    session_links::applyReplaySettings();
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);
    EXPECT_EQ(PlayStateChangeables::safeFrames, 6);
    PlayStateChangeables::useDownscroll = false;
}

TEST_F(SessionLinksTest, DialogueBoxesCallTheSessionBack) {
    int finished = 0;
    // The lambda holds finished by reference. Declared before box, finished is destroyed after it.
    auto box = session_links::makeDialogueBox(false, {":hero:hi"}, [&] { ++finished; });
    ASSERT_TRUE(box);
    box->finishThing();
    EXPECT_EQ(finished, 1);
}

} // namespace
