// The overlay beat base opened over a state of a game stepped frame by frame: counting from the
// tempo-change list, the first frame's catch-up, and jumps back.
#include "beat_fixture.hpp"

#include "engine/util/props.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <vector>

namespace {

using beat_test::ShellTest;

class RecordingOverlay : public MusicBeatSubstate {
public:
    void beatHit() override { beats.push_back(curBeat); }
    // A frame may take many steps, so moves gets one entry for each frame that changed the step,
    // not one for each step. The old value has to be read before the base update runs.
    void update(double elapsed) override {
        int before = curStep;
        MusicBeatSubstate::update(elapsed);
        if (curStep != before) {
            moves.push_back(curStep);
        }
    }
    std::vector<int> beats;
    std::vector<int> moves;
};

class MusicBeatSubstateTest : public ShellTest {
protected:
    std::shared_ptr<RecordingOverlay> open() {
        start<engine::State>();
        auto overlay = std::make_shared<RecordingOverlay>();
        game->game().state()->openSubState(overlay);
        return overlay;
    }
};

TEST_F(MusicBeatSubstateTest, FirstFrameCatchesUpFromStepZero) {
    // The extra 75 ms put the clock half a step past step 400. The overlay walks all 400 steps in
    // one frame, so beats 1 to 100 are each reported, and lastBeat holds the beat that stood
    // before the final step.
    Conductor::songPosition = 400 * 150 + 75;
    auto overlay = open();
    game->step();
    EXPECT_EQ(overlay->curStep, 400);
    EXPECT_EQ(overlay->curBeat, 100);
    EXPECT_EQ(overlay->lastBeat, 99);
    ASSERT_EQ(overlay->beats.size(), 100u);
    EXPECT_EQ(overlay->beats.front(), 1);
    EXPECT_EQ(overlay->beats.back(), 100);
}

TEST_F(MusicBeatSubstateTest, StepsFromTheTempoChangesStrictlyBeforeThePosition) {
    struct Case {
        std::vector<BpmChange> changes;
        double position;
        int step;
    };
    // A change supplies the step and time to count from, but the step length stays the conductor's
    // 150 ms: 2550 gives 16 + 150 / 150 = 17. Negative times round down, so -1000 / 150 gives -7.
    // In the unordered list the change at 50 ms wins: 8 + 150 / 150 = 9.
    const Case cases[] = {
        // A change exactly at the position is not used yet.
        {{{0, 0, 100}, {16, 2400, 200}}, 2400, 16},
        {{{0, 0, 100}, {16, 2400, 200}}, 2401, 16},
        {{{0, 0, 100}, {16, 2400, 200}}, 2550, 17},
        {{}, 1000, 6},
        {{}, -1000, -7},
        // The whole list is walked; the last earlier change wins even out of order.
        {{{32, 100, 100}, {8, 50, 100}}, 200, 9},
    };
    RecordingOverlay overlay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Conductor::bpmChangeMap = c.changes;
        Conductor::songPosition = c.position;
        EXPECT_EQ(overlay.updateCurStep(), c.step);
    }
}

TEST_F(MusicBeatSubstateTest, NegativeOrBrokenClockLeavesTheCounters) {
    auto overlay = open();
    Conductor::songPosition = 900;
    game->step();
    ASSERT_EQ(overlay->curStep, 6);
    // For -500 updateCurStep would work out -4 by rounding down; the frame's update does not take
    // that over into curStep.
    for (double p : {-500.0, std::nan(""), double(INFINITY)}) {
        Conductor::songPosition = p;
        game->step();
        EXPECT_EQ(overlay->curStep, 6) << p;
    }
    EXPECT_EQ(overlay->moves, std::vector<int>{6});
}

TEST_F(MusicBeatSubstateTest, ASongThatWentBackSetsTheStepOnce) {
    auto overlay = open();
    Conductor::songPosition = 37 * 150;
    game->step();
    // The catch-up to step 37 has already reported beats 1 to 9, and only what the jump back adds
    // is checked below. moves is kept, so it shows both frames.
    overlay->beats.clear();
    Conductor::songPosition = 8 * 150 + 10;
    game->step();
    EXPECT_EQ(overlay->curStep, 8);
    EXPECT_EQ(overlay->lastBeat, 9);
    EXPECT_EQ(overlay->curBeat, 2);
    EXPECT_EQ(overlay->beats, std::vector<int>{2});
    EXPECT_EQ(overlay->moves, (std::vector<int>{37, 8}));
}

TEST_F(MusicBeatSubstateTest, BeatHookReachableByNameAnswersWithTheOverride) {
    RecordingOverlay overlay;
    MusicBeatSubstate& base = overlay;
    engine::props::set(base, "curStep", 12);
    engine::props::call(base, "updateBeat");
    engine::props::call(base, "beatHit");
    EXPECT_EQ(overlay.beats, std::vector<int>{3});
    Controls& controls = overlay.controls();
    ASSERT_TRUE(PlayerSettings::player1);
    EXPECT_EQ(&controls, PlayerSettings::player1->controls.get());
}

} // namespace
