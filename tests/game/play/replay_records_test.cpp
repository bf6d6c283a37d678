// The replay records: what a song writes for each hit, miss and gamepad press, and how a
// replay played back judges the notes from its own records.
#include "play_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/input/gamepad_button.hpp"
#include "game/overlays/Analysis.hpp"
#include "game/overlays/Replay.hpp"

namespace {

using play_test::PlayTest;

// The fields keep the order findByTime returns them in: {1000, 0, 0, 50} is a note at 1000 ms, of
// length 0, in lane 0, hit with a difference of 50.
engine::Value entry(double time, double length, int lane, double diff) {
    return engine::Value::list({time, length, lane, diff});
}

// A replay that judged the note at 1000 ms "good", 50 ms late.
void playBackReplay() {
    PlayState::rep = std::make_shared<Replay>("na");
    // The two lists run in parallel: the judgement of songNotes[i] is songJudgements[i]. The entry
    // at 500 puts the tested note at index 1, so a lookup that just returned the first entry would
    // give "sick" and fail.
    PlayState::rep->replay.set("songNotes",
                               engine::Value::list({entry(500, 0, 1, -3), entry(1000, 0, 0, 50)}));
    PlayState::rep->replay.set("songJudgements", engine::Value::list({"sick", "good"}));
    PlayState::rep->replay.set("sf", 10);
    PlayState::loadRep = true;
}

TEST_F(PlayTest, PlaybackTakesTheJudgementFromTheReplay) {
    start();
    playBackReplay();
    EXPECT_EQ(session->findByTimeIndex(1000), 1);
    EXPECT_EQ(session->findByTime(1000), (std::array<double, 4>{1000, 0, 0, 50}));
    // Times must match exactly; half a millisecond away finds nothing, not the nearest entry.
    EXPECT_EQ(session->findByTime(1000.5), std::nullopt);

    auto note = live(1000, 0);
    Conductor::songPosition = 1002; // a sick by the clock; the replay says good
    session->goodNoteHit(note);
    EXPECT_EQ(note->rating, "good");
    EXPECT_EQ(PlayState::goods, 1);
    // The text shows the 50 from the record, not the 2 ms between the clock and the note.
    EXPECT_EQ(session->currentTimingShown->text(), "50ms");
    EXPECT_TRUE(session->saveNotes.empty()) << "playback records nothing";
}

TEST_F(PlayTest, PlaybackDoesNotScoreANoteTheReplayNeverJudged) {
    start();
    playBackReplay();
    // No entry has the time 1234. The clock stands exactly on the note, so only the replay can be
    // the reason it does not count.
    auto note = live(1234, 2);
    Conductor::songPosition = 1234;
    session->goodNoteHit(note);
    EXPECT_EQ(note->rating, "miss");
    EXPECT_EQ(session->songScore, 0);
    EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits, 0);
    // A refused hit leaves the note in play, which is what lets it be missed later.
    EXPECT_TRUE(note->alive);
    EXPECT_EQ(session->totalPlayed, 0);
}

TEST_F(PlayTest, APlayedBackNoteTheReplayNeverHitIsMissedAsInPlay) {
    start();
    playBackReplay();
    // A watched replay plays with the bot on.
    PlayStateChangeables::botPlay = true;
    auto vocals = std::make_shared<engine::Sound>();
    session->vocals = vocals;
    auto judged = queue(1000, 0);
    auto refused = queue(1234, 2);
    spawnAll();
    // The last frame is at 1200, so the note at 1000 comes due in this loop while the one at 1234
    // is still ahead.
    for (double t = 900; t <= 1200; t += 10) {
        frameAt(t);
    }
    EXPECT_FALSE(judged->alive);
    EXPECT_EQ(PlayState::goods, 1);
    ASSERT_TRUE(refused->alive) << "the bot does not hit a note the replay never hit";
    // Any value but 0 will do: it lets the reset by the miss show.
    session->combo = 7;

    // Ten safe frames at 60 a second last 166.67 ms, so 167 is the first whole millisecond past
    // the window.
    frameAt(1234 + 167);
    EXPECT_FALSE(refused->alive);
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_EQ(PlayState::bads, 0) << "no bot hit";
    EXPECT_EQ(session->combo, 0);
    EXPECT_LT(session->health, 1);
    EXPECT_DOUBLE_EQ(vocals->volume(), 0);
    EXPECT_TRUE(session->saveJudge.empty()) << "playback records nothing";
}

TEST_F(PlayTest, MissRecordUsesTheReplaysSafeFrames) {
    start();
    PlayState::rep = std::make_shared<Replay>("na");
    PlayState::rep->replay.set("sf", 5);
    Conductor::songPosition = 777;
    // With no note given, the record takes its time from the clock, 777, and its lane from the
    // first argument.
    session->noteMiss(1, nullptr);
    ASSERT_EQ(session->saveNotes.size(), 1u);
    // Five safe frames last 5 / 60 * 1000 = 83.33 ms, cut to 83 and stored as negative.
    EXPECT_EQ(session->saveNotes[0], (std::array<double, 4>{777, 0, 1, -83}));
}

TEST_F(PlayTest, GamepadPressesGoIntoTheAnalysis) {
    KeyBinds::gamepad = true;
    start();
    inject({engine::scripted::gamepadAdded(0)});
    frameAt(900);
    live(1000, 0);
    frameAt(1000);
    frameAt(1000);
    // Both buttons go down within one frame, and each must get its own entry, in the order
    // pressed.
    inject({engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_LEFT),
            engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_RIGHT)});
    frameAt(1010);
    ASSERT_TRUE(session->replayAna);
    const auto& presses = session->replayAna->anaArray;
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_TRUE(presses[0].hit);
    EXPECT_EQ(presses[0].hitJudge, "sick");
    EXPECT_EQ(presses[0].key, 0);
    // hitTime is the clock at the press, 1010, while nearestNote keeps the note's own time, 1000.
    EXPECT_EQ(presses[0].hitTime, 1010);
    EXPECT_EQ(presses[0].nearestNote, (Ana::NoteRef{1000, 0, 0}));
    // The second press finds no note, yet it is logged all the same, as a miss without a nearest
    // note.
    EXPECT_FALSE(presses[1].hit);
    EXPECT_EQ(presses[1].hitJudge, "miss");
    EXPECT_EQ(presses[1].nearestNote, std::nullopt);
}

} // namespace
