// The full-screen beat base on a game stepped frame by frame: step and beat counting from the
// song clock and the tempo segments, hook order, the rainbow counter, the frame-rate cap,
// optimize recording and the link opener.
#include "beat_fixture.hpp"

#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/props.hpp"
#include "engine/util/url.hpp"
#include "game/actors/Lehandeler.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using beat_test::ShellTest;

// Records every hook with the counters it saw, and where the children's update fell.
class RecordingState : public engine::StateOf<RecordingState, MusicBeatState> {
public:
    // The entry is logged before the base stepHit runs, because the base is what leads on to
    // beatHit when a beat starts: step 4 logs "step4" and then "beat1". Without the base call
    // beatHit would stay silent.
    void stepHit() override {
        log.push_back("step" + std::to_string(curStep));
        steps.push_back(curStep);
        beatsAtStep.push_back(curBeat);
        MusicBeatState::stepHit();
    }
    void beatHit() override {
        log.push_back("beat" + std::to_string(curBeat));
        beats.push_back(curBeat);
    }
    void forget() {
        log.clear();
        steps.clear();
        beats.clear();
        beatsAtStep.clear();
    }

    std::vector<std::string> log;
    std::vector<int> steps, beats, beatsAtStep;
};

class Child : public engine::Basic {
public:
    // The child keeps a reference to the state's own log, so that log has to outlive it. Writing
    // into one shared list is what makes the order of hooks and child update visible.
    explicit Child(std::vector<std::string>& log) : log_(log) {}
    void update(double) override { log_.push_back("child"); }

private:
    std::vector<std::string>& log_;
};

// Segments: 120 BPM from 0 s, then 60 BPM from beat 4 (2 s, step 16).
void twoSegments() {
    TimingStruct::addTiming(0, 120, -1, 0);
    // A failed ASSERT returns from this helper only; the calling test goes on with just the first
    // segment.
    ASSERT_TRUE(TimingStruct::addTempoChange(4, 60));
}

std::vector<int> upTo(int last) {
    std::vector<int> steps;
    for (int s = 1; s <= last; ++s) {
        steps.push_back(s);
    }
    return steps;
}

using MusicBeatStateTest = ShellTest;

TEST_F(MusicBeatStateTest, CountsStepsAndBeatsFromTheClock) {
    // lastBeat is the beat that stood before the last step was taken, which need not be the beat
    // before curBeat: at step 6 both are 1, at step 20 it is 4 against 5, and after a jump back
    // from step 37 it is 9.
    struct Case {
        const char* name;
        void (*segments)();
        int startStep;
        double position;
        int curStep, curBeat;
        double lastBeat, decimalBeat, crochet;
        std::vector<int> steps, beats;
    };
    const double keep = -1; // lastBeat left as the start set it
    // At 100 BPM a beat is 600 ms and a step 150 ms, so 1000 ms is step 6 (6.67 cut down) and beat
    // 1. With two segments, 3000 ms is 4 beats in the first 2 s plus one beat of 1000 ms, so beat
    // 5 and step 20. A move forward reports each step on the way, a jump back only the step it
    // lands on. A single segment is ignored: its 300 BPM still leaves the step at 6.
    const Case cases[] = {
        {"before the song", nullptr, 3, -500, 3, 0, keep, 0, 600, {}, {}},
        {"no segment, 100 BPM",
         nullptr,
         0,
         1000,
         6,
         1,
         1,
         1000.0 / 600,
         600,
         {1, 2, 3, 4, 5, 6},
         {1}},
        {"one segment counts like none",
         [] { TimingStruct::addTiming(0, 300, -1, 0); },
         0,
         1000,
         6,
         1,
         1,
         1000.0 / 600,
         600,
         {1, 2, 3, 4, 5, 6},
         {1}},
        {"jump back from 37",
         nullptr,
         37,
         8 * 150 + 20,
         8,
         2,
         9,
         (8 * 150 + 20) / 600.0,
         600,
         {8},
         {2}},
        {"restart at 0", nullptr, 37, 0, 0, 0, 9, 0, 600, {0}, {0}},
        {"two segments", twoSegments, 0, 3000, 20, 5, 4, 5, 1000, upTo(20), {1, 2, 3, 4, 5}},
        {"on the boundary the later segment",
         twoSegments,
         0,
         2000,
         16,
         4,
         3,
         4,
         1000,
         upTo(16),
         {1, 2, 3, 4}},
        {"same step again", nullptr, 6, 1000, 6, 1, keep, 1000.0 / 600, 600, {}, {}},
    };
    auto state = start<RecordingState>();
    // One state serves all the cases, so what a case leaves behind has to be set again here.
    // curDecimalBeat is not: the first case relies on the 0 of a fresh state, and the last has to
    // replace the 4 left by the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimingStruct::clearTimings();
        if (c.segments) {
            c.segments();
        }
        // A case with two segments leaves crochet at 1000, while the cases without them expect
        // 600.
        Conductor::crochet = 600;
        state->curStep = c.startStep;
        state->curBeat = c.startStep / 4;
        state->lastBeat = keep;
        state->forget();
        Conductor::songPosition = c.position;
        game->step();
        EXPECT_EQ(state->curStep, c.curStep);
        EXPECT_EQ(state->curBeat, c.curBeat);
        EXPECT_DOUBLE_EQ(state->lastBeat, c.lastBeat);
        EXPECT_NEAR(state->curDecimalBeat, c.decimalBeat, 1e-9);
        EXPECT_DOUBLE_EQ(Conductor::crochet, c.crochet);
        EXPECT_EQ(state->steps, c.steps);
        EXPECT_EQ(state->beats, c.beats);
        // The tempo of the clock itself is never changed by counting.
        EXPECT_EQ(Conductor::bpm, 100);
        EXPECT_EQ(Conductor::stepCrochet, 150);
    }
}

TEST_F(MusicBeatStateTest, EveryStepOnceInOrderAcrossATempoChange) {
    auto state = start<RecordingState>();
    twoSegments();
    // 6 s of song at 60 frames per second: 16 steps at 120 BPM, then 16 more at 60 BPM.
    for (int frame = 0; frame <= 360; ++frame) {
        // The time is worked out from the frame number, not summed up, so the last frame lies at
        // exactly 6000 ms: 4 beats in the first 2 s and 4 in the next 4 s make beat 8, step 32. A
        // sum that fell slightly short would lose that last step.
        Conductor::songPosition = frame * 1000.0 / 60;
        game->step();
        ASSERT_EQ(state->curBeat, int(std::floor(state->curStep / 4.0)));
    }
    EXPECT_EQ(state->steps, upTo(32));
    EXPECT_EQ(state->beats, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NEAR(state->curDecimalBeat, 8, 1e-9);
    // Each hook saw its own counters: beat 1 starts at step 4.
    EXPECT_EQ(state->beatsAtStep[3], 1);
    EXPECT_EQ(state->beatsAtStep[2], 0);
}

TEST_F(MusicBeatStateTest, HooksRunInStepOrderBeforeTheChildren) {
    auto state = start<RecordingState>();
    state->add(std::make_shared<Child>(state->log));
    // 751 ms is just past step 5, so a single frame has five steps to catch up with; the child is
    // still updated once, after the last of them.
    Conductor::songPosition = 5 * 150 + 1;
    game->step();
    EXPECT_EQ(state->log, (std::vector<std::string>{"step1", "step2", "step3", "step4", "beat1",
                                                    "step5", "child"}));
}

TEST_F(MusicBeatStateTest, HooksAreReachableByNameAndAnswerWithTheOverride) {
    auto state = start<RecordingState>();
    MusicBeatState& base = *state;
    engine::props::set(base, "curStep", 8);
    EXPECT_EQ(engine::props::get(base, "curStep").toInt(), 8);
    engine::props::call(base, "updateBeat");
    EXPECT_EQ(state->curBeat, 2);
    engine::props::call(base, "stepHit");
    EXPECT_EQ(state->log, (std::vector<std::string>{"step8", "beat2"}));
    Conductor::bpmChangeMap = {{16, 2400, 200}};
    Conductor::songPosition = 2400;
    EXPECT_EQ(engine::props::call(base, "updateCurStep").toInt(), 16);
    // The alpha byte 0xFF sets the top bit, so the colour read as a 32-bit int is negative; the
    // cast brings the expected value into the same form.
    EXPECT_EQ(engine::props::get(base, "array").at(0).toInt(), int32_t(0xFF9400D3));
    engine::props::findClass("MusicBeatState")->setStatic("currentColor", 3);
    EXPECT_EQ(MusicBeatState::currentColor, 3);
}

TEST_F(MusicBeatStateTest, NoSegmentCoveringThePositionKeepsTheCounters) {
    // The state is started first, since its create empties the tempo segments and would throw away
    // the map built next.
    auto state = start<RecordingState>();
    // A tempo map that starts at 1 s: the first second is covered by nothing.
    TimingStruct::addTiming(0, 120, -1, 1);
    ASSERT_TRUE(TimingStruct::addTempoChange(4, 60));
    state->curStep = 2;
    // 500 ms could not produce this value by itself (500 / 600 is 0.83), so finding it unchanged
    // shows that nothing was computed.
    state->curDecimalBeat = 0.25;
    Conductor::crochet = 600;
    Conductor::songPosition = 500;
    game->step();
    EXPECT_EQ(state->curStep, 2);
    EXPECT_EQ(state->curDecimalBeat, 0.25);
    EXPECT_EQ(Conductor::crochet, 600);
    EXPECT_TRUE(state->steps.empty());
    // Once covered, counting goes on forward from where it stood.
    Conductor::songPosition = 1000 + 4 * 125;
    // Half a second into the map at 120 BPM is beat 1, step 4. curStep stood at 2, so only steps 3
    // and 4 are reported.
    game->step();
    EXPECT_EQ(state->steps, (std::vector<int>{3, 4}));
    EXPECT_EQ(state->curDecimalBeat, 1);
}

TEST_F(MusicBeatStateTest, AClockThatIsNotANumberMovesNothing) {
    auto state = start<RecordingState>();
    state->curStep = 5;
    // Neither value can become a whole step number: converting it to an int is undefined in C++,
    // and counting forward to infinity would not end.
    for (double p : {std::nan(""), double(INFINITY)}) {
        Conductor::songPosition = p;
        game->step();
        EXPECT_EQ(state->curStep, 5);
        EXPECT_TRUE(state->steps.empty());
    }
}

TEST_F(MusicBeatStateTest, UpdateCurStepTakesChangesAtOrBeforeThePosition) {
    auto state = start<RecordingState>();
    // A change holds its step, its time in ms and its BPM. At 2400 the second one applies and
    // gives 16 + 0; at 2399 the first one does, and 2399 / 150 is cut down to 15.
    Conductor::bpmChangeMap = {{0, 0, 100}, {16, 2400, 100}};
    Conductor::songPosition = 2400;
    EXPECT_EQ(state->updateCurStep(), 16);
    Conductor::songPosition = 2399;
    EXPECT_EQ(state->updateCurStep(), 15);
    Conductor::bpmChangeMap.clear();
    Conductor::songPosition = 1000;
    EXPECT_EQ(state->updateCurStep(), 6);
}

TEST_F(MusicBeatStateTest, RainbowChangesOnEverySeventhFrameAndGoesOnInTheNextState) {
    save().field("fpsRain") = true;
    start<RecordingState>();
    const std::vector<engine::Color> rainbow = {0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00,
                                                0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000};
    game->steps(6);
    EXPECT_TRUE(counter->colours.empty());
    game->step();
    ASSERT_EQ(counter->colours.size(), 1u);
    EXPECT_EQ(counter->colours[0], rainbow[0]);
    // 48 more frames make 55, one short of the eighth change at frame 56.
    game->steps(6 * 7 + 6);
    // Frames 7, 14 ... 49: the whole rainbow, then violet again.
    ASSERT_EQ(counter->colours.size(), 7u);
    EXPECT_EQ(counter->colours, rainbow);

    // The next screen starts counting frames afresh but takes the next colour.
    engine::G::switchState(std::make_shared<RecordingState>());
    game->steps(7);
    ASSERT_EQ(counter->colours.size(), 8u);
    EXPECT_EQ(counter->colours.back(), rainbow[0]);
    game->steps(7);
    EXPECT_EQ(counter->colours.back(), rainbow[1]);

    // Switched off, nothing changes, but the frames are still counted.
    save().field("fpsRain") = false;
    auto state = game->state<RecordingState>();
    game->steps(20);
    EXPECT_EQ(counter->colours.size(), 9u);
    // The count went back to 0 with the last colour change, so it equals the 20 frames run with
    // the setting off.
    EXPECT_EQ(state->skippedFrames, 20);
    save().field("fpsRain") = true;
    // The count is already past the threshold, so the first frame after switching on changes the
    // colour without waiting for seven more.
    game->step();
    EXPECT_EQ(counter->colours.size(), 10u);
}

TEST_F(MusicBeatStateTest, FrameRateCapAbove290IsAppliedByCreateOnly) {
    // Both lists are the whole record of applied caps, so afterFrames begins with the entry made
    // by create. A second entry means that the frames found the running cap different from the
    // saved one and applied it again, once in three frames. A saved 300 is above 290 and is exempt
    // from that.
    struct Case {
        engine::Value saved;
        double running;
        std::vector<double> atCreate, afterFrames;
    };
    const Case cases[] = {
        {120, 290, {120}, {120, 120}},
        // The song end lowered the cap to 290; frames leave that alone.
        {300, 290, {300}, {300}},
        {290, 120, {290}, {290, 290}},
        {engine::Value(), 120, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.toString());
        counter->caps.clear();
        save().field("fpsCap") = c.saved;
        start<RecordingState>();
        EXPECT_EQ(counter->caps, c.atCreate);
        counter->current = c.running;
        game->steps(3);
        EXPECT_EQ(counter->caps, c.afterFrames);
    }
}

TEST_F(MusicBeatStateTest, CreateClearsTheTempoSegmentsBuiltBefore) {
    TimingStruct::addTiming(0, 120, -1, 0);
    auto before = TimingStruct::AllTimings;
    start<RecordingState>();
    EXPECT_TRUE(TimingStruct::AllTimings.empty());
    EXPECT_EQ(before.size(), 1u);
}

TEST_F(MusicBeatStateTest, CleanRemovesOnlyWhatWasAddedWhileOptimizing) {
    auto state = start<RecordingState>();
    auto kept = std::make_shared<engine::Sprite>();
    auto a = std::make_shared<engine::Sprite>();
    auto b = std::make_shared<engine::Sprite>();
    state->add(kept);
    // The setting matters at the moment a sprite is added: kept went in while it was off and is
    // not in the record that clean works from.
    save().field("optimize") = true;
    state->add(a);
    state->add(b);
    EXPECT_EQ(state->assets.size(), 2u);

    save().field("optimize") = false;
    state->clean();
    EXPECT_EQ(state->countLiving(), 3);

    save().field("optimize") = true;
    state->clean();
    EXPECT_TRUE(state->contains(kept.get()));
    EXPECT_FALSE(state->contains(a.get()));
    EXPECT_FALSE(state->contains(b.get()));
    // Slots are left empty, nothing is destroyed, and the record stays.
    EXPECT_EQ(state->length(), 3);
    EXPECT_FALSE(a->destroyed());
    EXPECT_EQ(state->assets.size(), 2u);
}

TEST_F(MusicBeatStateTest, OpensOnlyWebAddressesAddingTheSchemeWhenMissing) {
    auto state = start<RecordingState>();
    std::vector<std::string> opened;
    // The hook refers to the local list, so it has to be taken out again at the end of the test,
    // before the list is gone.
    engine::setOpenURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* given;
        const char* opened; // null: refused
    };
    const Case cases[] = {
        {"example.com/page", "http://example.com/page"},
        {"https://example.com", "https://example.com"},
        {"http://example.com", "http://example.com"},
        // The check is case-sensitive, so a capital scheme is prefixed too.
        {"HTTPS://example.com", "http://HTTPS://example.com"},
        {"ftp://files.example.com", "http://ftp://files.example.com"},
        {"example.com/a page", nullptr},
        {"example.com\n--help", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        opened.clear();
        bool handed = state->fancyOpenURL(c.given);
        EXPECT_EQ(handed, c.opened != nullptr);
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
    engine::setOpenURLHook({});
}

TEST_F(MusicBeatStateTest, SharesTheChromaticFilterAndPlayerOnesControls) {
    auto state = start<RecordingState>();
    EXPECT_EQ(state->coolcromaeffect(), Lehandeler::coolcromaeffect());
    // The value sets the red offset to +0.25 and the blue one to -0.25. It is read back through
    // Lehandeler, because both classes hand out the same filter; that is also why the offset is
    // put back to 0 afterwards.
    state->setChrome(0.25);
    auto& data = Lehandeler::coolcromaeffect()->shader()->data();
    EXPECT_EQ(data.param("rOffset").value, std::vector<double>{0.25});
    EXPECT_EQ(data.param("bOffset").value, std::vector<double>{-0.25});
    state->setChrome(0);

    // A screen made before start-up bound any player gets player one made for it.
    ASSERT_FALSE(PlayerSettings::player1);
    Controls& controls = state->controls();
    ASSERT_TRUE(PlayerSettings::player1);
    EXPECT_EQ(&controls, PlayerSettings::player1->controls.get());
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_EQ(&state->controls(), &controls);
}

} // namespace
