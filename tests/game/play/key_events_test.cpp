// Key events on a running session: which note a press hits, stacked notes, ghost taps with ghost
// tapping on and off, OS key repeats, releases, binds, and the states that ignore presses.
#include "play_fixture.hpp"

#include <algorithm>
#include <functional>

namespace {

using play_test::PlayTest;

// Feeds key events to a session that runs without a window and checks what each press or release
// changes. A table drives most of it: each row starts a session, queues notes and options, runs
// two frames at 1000 ms, sends its keys and compares counters, health, score and surviving notes
// with an Outcome. The tests after the table call the session directly for binds, held lanes and
// note lookup. Judgement counters are statics that the fixture resets around each test, so they
// are compared as totals, while health and score are compared as differences.
struct Outcome {
    int judged = 0; // sicks + goods + bads + shits
    int misses = 0; // PlayState::misses
    double healthChange = 0;
    int scoreChange = 0;
    std::vector<double> aliveStrumTimes; // notes left on the playfield, by time
};

struct KeyCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(PlayTest&)> chart;   // queue notes, set options
    std::function<void(PlayTest&)> actions; // key events after the playfield settled at 1000
    Outcome expected;
};

class KeyEventTable : public PlayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEventTable, PressHitsTheRightNoteOrNothing) {
    const KeyCase& c = GetParam();
    start();
    // Needs start() first, since queue() and several rows write into the session, and must precede
    // the frames so that they already see the options.
    c.chart(*this);
    spawnAll();
    // Two frames: the notes learn they are hittable, then the frame lists them.
    frameAt(1000);
    frameAt(1000);
    // Baseline taken after the two frames, so whatever the frames themselves changed stays out of
    // the differences. That is why the bot row expects one judgement but no gain in health or
    // score.
    const double health = session->health;
    const int score = session->songScore;

    c.actions(*this);

    EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits,
              c.expected.judged);
    EXPECT_EQ(PlayState::misses, c.expected.misses);
    EXPECT_NEAR(session->health - health, c.expected.healthChange, 1e-9);
    EXPECT_EQ(session->songScore - score, c.expected.scoreChange);
    std::vector<double> alive;
    session->notes->forEachAlive(
        [&](const std::shared_ptr<Note>& n) { alive.push_back(n->strumTime); });
    // The expected times are written in ascending order; sorting makes the comparison independent
    // of the group's order.
    std::sort(alive.begin(), alive.end());
    EXPECT_EQ(alive, c.expected.aliveStrumTimes);
}

auto noChart = [](PlayTest&) {};
// Sends the LEFT arrow, although the fixture binds lane 0 to A; arrow keys reach their lanes
// beside the binds.
auto pressLeft = [](PlayTest& t) { t.press(0); };
auto ghostOff = [](PlayTest& t) { t.save().set("ghost", false); };

const KeyCase keyCases[] = {
    {"NearestOfTwoInTheWindow",
     [](PlayTest& t) {
         t.queue(1000, 0);
         t.queue(1100, 0);
     },
     pressLeft,
     {1, 0, 0.04, 358, {1100}}},
    {"OtherLaneUntouched", [](PlayTest& t) { t.queue(1000, 1); }, pressLeft, {0, 0, 0, 0, {1000}}},
    {"StackedNotesOneMsApartCountOnce",
     [](PlayTest& t) {
         // One press removes both notes but pays once: 0.04 health and 358 points, the same as for
         // a single note.
         t.queue(1000, 0);
         t.queue(1001, 0);
     },
     pressLeft,
     {1, 0, 0.04, 358, {}}},
    {"NotesFiveMsApartWaitForTheNextPress",
     [](PlayTest& t) {
         t.queue(1000, 0);
         t.queue(1005, 0);
     },
     pressLeft,
     {1, 0, 0.04, 358, {1005}}},
    {"OsRepeatHitsNothing",
     [](PlayTest& t) {
         // Only the first of the three key-downs counts. The other two carry the repeat flag, so
         // 1005 survives although it is in reach.
         t.queue(1000, 0);
         t.queue(1005, 0);
     },
     [](PlayTest& t) {
         t.press(0);
         t.press(0, true);
         t.press(0, true);
     },
     {1, 0, 0.04, 358, {1005}}},
    {"ReleaseThenPressHitsTheNext",
     [](PlayTest& t) {
         // The release makes the second key-down a fresh press, so both notes pay: 2 x 0.04 = 0.08
         // and 2 x 358 = 716.
         t.queue(1000, 0);
         t.queue(1005, 0);
     },
     [](PlayTest& t) {
         t.press(0);
         t.release(0);
         t.press(0);
     },
     {2, 0, 0.08, 716, {}}},
    {"GhostTapWithGhostTappingOn", noChart, pressLeft, {0, 0, 0, 0, {}}},
    {"GhostTapWithGhostTappingOff", ghostOff, pressLeft, {0, 1, -0.2, -10, {}}},
    {"GhostTapBeforeTheSongStarted",
     [](PlayTest& t) {
         t.save().set("ghost", false);
         t.session->songStarted = false;
     },
     pressLeft,
     {0, 0, 0, 0, {}}},
    {"GhostTapInTheBattleBoxCostsOnlyHealth",
     [](PlayTest& t) {
         t.save().set("ghost", false);
         // Outside this mode the same ghost tap also costs a miss and 10 points; here just the 0.2
         // health goes.
         t.session->fakemode = true;
     },
     pressLeft,
     {0, 0, -0.2, 0, {}}},
    {"GhostTapFreeWhileTheLastChartNoteIsLucky",
     [](PlayTest& t) {
         t.save().set("ghost", false);
         // At 5000 the note is far out of reach of a press at 1000, so it matters only as the note
         // queue() leaves in swagNote.
         t.queue(5000, 2, true, 0, true);
     },
     pressLeft,
     {0, 0, 0, 0, {5000}}},
    {"SustainTailInFrontOfTheNextNote",
     [](PlayTest& t) {
         // At 100 BPM a step lasts 150 ms, so a length of 150 gives one sustain piece at 850 + 150
         // = 1000. That piece lies nearer the clock than the note at 1010, yet the press must pass
         // over it and the already hit head.
         auto head = t.queue(850, 0, true, 150);
         head->wasGoodHit = true;
         t.queue(1010, 0);
     },
     pressLeft,
     {1, 0, 0.04, 358, {850, 1000}}},
    {"PausedIgnoresPresses",
     [](PlayTest& t) {
         t.queue(1000, 0);
         t.session->paused = true;
     },
     pressLeft,
     {0, 0, 0, 0, {1000}}},
    {"BotPlayIgnoresPresses",
     [](PlayTest& t) {
         t.queue(1000, 0);
         PlayStateChangeables::botPlay = true;
     },
     // The bot has hit it in the frame; the press adds nothing.
     pressLeft,
     {1, 0, 0, 0, {}}},
    {"ReplayPlaybackIgnoresPresses",
     [](PlayTest& t) {
         t.queue(1000, 0);
         PlayState::loadRep = true;
     },
     pressLeft,
     {0, 0, 0, 0, {1000}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyEventTable, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, KeysFollowTheBindsWithoutRegardToCase) {
    start();
    const struct {
        const char* bind;
        const char* value;
        int keyCode;
        int lane;
    } rows[] = {
        {"leftBind", "A", engine::Key::A, 0},
        {"leftBind", "a", engine::Key::A, 0},
        {"rightBind", "D", engine::Key::LEFT, 0},
        {"rightBind", "LEFT", engine::Key::LEFT, 3},
        {"downBind", "left", engine::Key::LEFT, 1},
        {"upBind", "S", engine::Key::Q, -1},
        {"upBind", "W", 0, -1},
    };
    for (const auto& row : rows) {
        // All four binds are restored for each row, so a row differs from the defaults in one bind
        // only. An explicit bind beats the arrow's own lane: LEFT gives lane 0 by default but 3
        // once rightBind is LEFT.
        save().set("leftBind", "A");
        save().set("downBind", "S");
        save().set("upBind", "W");
        save().set("rightBind", "D");
        save().set(row.bind, row.value);
        EXPECT_EQ(PlayState::laneOfKey(row.keyCode), row.lane) << row.bind << "=" << row.value;
    }
}

TEST_F(PlayTest, ReleaseFreesTheLaneEvenWhilePaused) {
    start();
    press(2);
    EXPECT_TRUE(session->keys[2]);
    session->paused = true;
    // If a release were dropped during a pause, the lane would still read as held after resuming.
    release(2);
    EXPECT_FALSE(session->keys[2]);
    // A press while paused is not held, so nothing is left to release.
    press(1);
    EXPECT_FALSE(session->keys[1]);
}

TEST_F(PlayTest, SecondPressInOneFrameDoesNotHitTheSameNoteTwice) {
    start();
    queue(1000, 0);
    spawnAll();
    frameAt(1000);
    frameAt(1000);
    press(0);
    release(0);
    // No frame runs between the presses, so the first hit itself must take the note out of reach.
    // The second press is then a ghost tap, free because the fixture turns ghost tapping on.
    press(0);
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(session->songScore, 358);
}

TEST_F(PlayTest, NamedHelpers) {
    start();
    EXPECT_EQ(PlayState::getKey(engine::Key::LEFT), std::optional<std::string>("LEFT"));
    EXPECT_EQ(PlayState::getKey(12345), std::nullopt);
    // Without a third argument a gap of 9.86 passes and one of exactly 10 does not.
    EXPECT_TRUE(PlayState::NearlyEquals(100.04, 109.9));
    EXPECT_FALSE(PlayState::NearlyEquals(100, 110));
    EXPECT_TRUE(PlayState::NearlyEquals(1.04, 1.0, 0.05));

    queue(1000, 0);
    spawnAll();
    frameAt(1000);
    EXPECT_EQ(session->getKeyPresses(nullptr), 2) << "a count of one reads two";
    queue(1010, 1);
    spawnAll();
    frameAt(1000);
    EXPECT_EQ(session->getKeyPresses(nullptr), 2);
    queue(1020, 2);
    spawnAll();
    frameAt(1000);
    EXPECT_EQ(session->getKeyPresses(nullptr), 3);

    auto note = session->notes->members().back();
    // With no lane held the note gets its rating but is not hit, so the sick counter stays at 0.
    // Holding lane 2, the note's own, turns the same call into a hit.
    session->noteCheck({false, false, false, false}, note);
    EXPECT_EQ(note->rating, "sick");
    EXPECT_EQ(PlayState::sicks, 0);
    session->noteCheck({false, false, true, false}, note);
    EXPECT_EQ(PlayState::sicks, 1);
}

} // namespace
