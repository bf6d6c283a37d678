// A press is judged where the song was at the press's own moment, not where the last frame left
// the song clock: the music plays on the null audio device, which mixes exactly the elapsed time
// of each frame, and the engine's monotonic clock is driven by hand alongside it.
#include "play_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_data.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/EtternaFunctions.hpp"
#include "game/shell/HelperFunctions.hpp"

#include <algorithm>
#include <optional>

namespace {

using play_test::PlayTest;

constexpr double framePeriod = 1.0 / 60;

class PressMomentTest : public PlayTest {
public:
    void SetUp() override {
        PlayTest::SetUp();
        engine::G::sound().useNullDevice(48000, true);
        clock.emplace(100.0);
    }
    void TearDown() override {
        PlayTest::TearDown();
        clock.reset();
    }

    // A running session whose music has played about a second.
    void startWithMusic() {
        start();
        std::vector<float> silence(8000 * 30, 0.0f);
        engine::G::sound().playMusic(
            engine::SoundSource::fromData(engine::SoundData::fromPcm(silence, 1, 8000, "silence")),
            1, false);
        while (engine::G::sound().music()->time() < 1000) {
            frame();
        }
    }
    void frame(double seconds = framePeriod) {
        clock->advanceSeconds(seconds);
        game->step(seconds);
    }
    // A key event `after` seconds past the latest frame's clock reading.
    void pressAt(int lane, double after) {
        auto key = keyEvent(engine::KeyboardEvent::KEY_DOWN, play_test::arrowKeys[lane]);
        key.time = clock->seconds() + after;
        session->handleInput(key);
    }
    void releaseAt(int lane, double after) {
        auto key = keyEvent(engine::KeyboardEvent::KEY_UP, play_test::arrowKeys[lane]);
        key.time = clock->seconds() + after;
        session->releaseInput(key);
    }
    static double framePosition() { return engine::G::sound().music()->time(); }

    std::optional<engine::clock::ManualMonotonicClock> clock;
};

TEST_F(PressMomentTest, PressHalfwayBetweenFramesIsJudgedAtItsOwnMoment) {
    save().set("accuracyMod", 1);
    startWithMusic();
    const double position = framePosition();
    EXPECT_DOUBLE_EQ(Conductor::songPosition, position);
    // 50 ms early by the frame's clock, a "good"; half a frame later it is under 45 ms.
    auto note = live(position + 50, 0);
    frame(0); // the note's own window, as the frame saw it
    pressAt(0, framePeriod / 2);

    ASSERT_EQ(session->saveNotes.size(), 1u);
    const double offset = session->saveNotes[0][3];
    EXPECT_NEAR(offset, -50 + 1000 * framePeriod / 2, 0.05);
    EXPECT_EQ(session->saveJudge, (std::vector<std::string>{"sick"}));
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_DOUBLE_EQ(session->totalNotesHit, EtternaFunctions::wife3(-offset, 1));
    EXPECT_EQ(session->currentTimingShown->text(),
              engine::str::toString(HelperFunctions::truncateFloat(offset, 3)) + "ms");
    EXPECT_FALSE(note->alive);
    // The frame's own passes go on from the frame's position.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, position);
}

struct WindowCase {
    const char* name;
    std::vector<double> notesFromFrame; // strum times relative to the frame's position, lane 0
    std::optional<double> hit;          // which one the press 6 ms after the frame hits
};

class WindowEdge : public PressMomentTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowEdge, PressTakesTheNoteInReachAtItsMoment) {
    const WindowCase& c = GetParam();
    startWithMusic();
    const double position = framePosition();
    for (double at : c.notesFromFrame) {
        live(position + at, 0);
    }
    frame(0); // the notes' own windows, as the frame saw them
    const int before = PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits;
    pressAt(0, 0.006);

    std::vector<double> alive;
    session->notes->forEachAlive(
        [&](const std::shared_ptr<Note>& n) { alive.push_back(n->strumTime - position); });
    std::vector<double> expectedAlive;
    for (double at : c.notesFromFrame) {
        if (!c.hit || at != *c.hit) {
            expectedAlive.push_back(at);
        }
    }
    std::sort(alive.begin(), alive.end());
    for (size_t i = 0; i < alive.size() && i < expectedAlive.size(); ++i) {
        EXPECT_NEAR(alive[i], expectedAlive[i], 1e-6);
    }
    EXPECT_EQ(alive.size(), expectedAlive.size());
    const int judged = PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits;
    EXPECT_EQ(judged - before, c.hit ? 1 : 0);
    if (c.hit) {
        ASSERT_EQ(session->saveNotes.size(), 1u);
        EXPECT_NEAR(session->saveNotes[0][3], 6 - *c.hit, 0.05);
    }
}

const WindowCase windowCases[] = {
    // 170 ms early at the frame, out of reach; 164 ms early at the press.
    {"ComesIntoReachBetweenFrames", {170}, 170},
    // 163 ms late at the frame, in reach; 169 ms late at the press.
    {"LeavesReachBetweenFrames", {-163}, std::nullopt},
    // The frame would pick the late one; at the press only the early one is in reach.
    {"TheNoteInReachAtThePressWins", {-163, 170}, 170},
    // Both in reach: the earlier, as ever.
    {"EarliestInReachWins", {-40, 30}, -40},
};

INSTANTIATE_TEST_SUITE_P(PressMoment, WindowEdge, ::testing::ValuesIn(windowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PressMomentTest, CountdownPressIsJudgedAtItsOwnMoment) {
    start();
    session->startingSong = true;
    Conductor::songPosition = -50;
    frame();
    const double position = Conductor::songPosition;
    EXPECT_NEAR(position, -50 + 1000 * framePeriod, 1e-6);
    live(0, 0); // notes start at 0
    pressAt(0, 0.006);
    ASSERT_EQ(session->saveNotes.size(), 1u);
    EXPECT_NEAR(session->saveNotes[0][3], position + 6, 1e-6);
}

TEST_F(PressMomentTest, EventsWithoutAMomentAreJudgedAtTheFramesPosition) {
    startWithMusic();
    const double position = framePosition();
    live(position + 20, 0);
    clock->advanceSeconds(0.008); // time passes, but the event says nothing of it
    press(0);
    ASSERT_EQ(session->saveNotes.size(), 1u);
    EXPECT_NEAR(session->saveNotes[0][3], -20, 1e-9);
}

TEST_F(PressMomentTest, ReleaseFreesTheLaneAndKeepsTheFramesClock) {
    startWithMusic();
    const double position = framePosition();
    pressAt(2, 0.002);
    EXPECT_TRUE(session->keys[2]);
    releaseAt(2, 0.004);
    EXPECT_FALSE(session->keys[2]);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, position);
}

// What a song records from presses at sub-frame moments, played back as a replay, gives the same
// judgements and shows the same timings, whatever frames the playback runs at.
TEST_F(PressMomentTest, ReplayOfSubFramePressesPlaysBackTheSame) {
    startWithMusic();
    const double position = framePosition();
    const double strums[] = {position + 30, position + 60, position + 95};
    for (int i = 0; i < 3; ++i) {
        live(strums[i], i);
    }
    pressAt(0, 0.0031);
    pressAt(1, 0.0047);
    pressAt(2, 0.0129);
    ASSERT_EQ(session->saveNotes.size(), 3u);
    const auto recorded = session->saveNotes;
    const auto judged = session->saveJudge;
    const int score = session->songScore;

    auto notes = engine::Value::list();
    for (const auto& entry : recorded) {
        notes.push(engine::Value::list({entry[0], entry[1], entry[2], entry[3]}));
    }
    auto judgements = engine::Value::list();
    for (const auto& j : judged) {
        judgements.push(j);
    }
    game.reset();
    play_test::resetSessionStatics();
    Paths::setCurrentLevel("week1");
    PlayState::SONG = play_test::smallChart();
    PlayState::rep = std::make_shared<Replay>("na");
    PlayState::rep->replay.set("songNotes", notes);
    PlayState::rep->replay.set("songJudgements", judgements);
    PlayState::rep->replay.set("sf", 10);
    PlayState::loadRep = true;
    start();
    for (int i = 0; i < 3; ++i) {
        auto note = live(strums[i], i);
        Conductor::songPosition = strums[i] + 7; // a frame somewhere near
        session->goodNoteHit(note);
        EXPECT_EQ(note->rating, judged[size_t(i)]);
        EXPECT_EQ(session->currentTimingShown->text(),
                  engine::str::toString(HelperFunctions::truncateFloat(recorded[size_t(i)][3], 3)) +
                      "ms");
    }
    EXPECT_EQ(session->songScore, score);
}

} // namespace
