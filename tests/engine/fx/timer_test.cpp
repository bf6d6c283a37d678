/*
 * Steps timers frame by frame and checks when callbacks run, how loops are counted and what a
 * callback may do to its own or another timer. Starting a timer puts it in the global manager,
 * which each frame advances it, and which drops it once its loops are done. Periods are mostly
 * multiples of kFrame, whose sums are exact, so a timer fires on a predictable frame. Several
 * cases depend on the order within one frame: counting, removal, then callback.
 */
#include "engine/fx/timer.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Timer;
using fxtest::kFrame;

class TimerTest : public fxtest::FxTest {};

TEST_F(TimerTest, FiresAfterItsTimeForEachLoop) {
    std::vector<int> firedAt;
    int frame = 0;
    auto t = Timer::create()->start(
        4 * kFrame, [&](Timer&) { firedAt.push_back(frame); }, 3);
    // The callback captures frame by reference and so records the frame being run. Four frames
    // beyond the last expected call show that a fourth one never comes.
    for (frame = 1; frame <= 16; ++frame) {
        step();
    }
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8, 12}));
    EXPECT_TRUE(t->finished());
    EXPECT_EQ(t->elapsedLoops(), 3);
    EXPECT_EQ(t->loopsLeft(), 0);
    EXPECT_EQ(Timer::globalManager().size(), 0u);
}

TEST_F(TimerTest, FieldsWhileCounting) {
    auto t = Timer::create()->start(4 * kFrame, nullptr, 2);
    step();
    EXPECT_DOUBLE_EQ(t->progress(), 0.25);
    EXPECT_DOUBLE_EQ(t->elapsedTime(), kFrame);
    EXPECT_DOUBLE_EQ(t->timeLeft(), 3 * kFrame);
    EXPECT_EQ(t->loopsLeft(), 2);
    // Five frames in all: one loop of four is complete and the second is one frame old.
    step(4);
    EXPECT_EQ(t->elapsedLoops(), 1);
    EXPECT_EQ(t->loopsLeft(), 1);
    EXPECT_FALSE(t->finished());
    auto endless = Timer::create()->start(kFrame, nullptr, 0);
    step(100);
    EXPECT_EQ(endless->elapsedLoops(), 100);
    // Zero loops means no end, and −1 reports that there is no number left to give.
    EXPECT_EQ(endless->loopsLeft(), -1);
    EXPECT_FALSE(endless->finished());
}

TEST_F(TimerTest, ATimerShorterThanAFrameCallsBackOncePerFrame) {
    int calls = 0;
    auto t = Timer::create()->start(
        0.0001, [&](Timer&) { ++calls; }, 10000000);
    // Each frame of 0.1 s holds about 1000 periods of 0.0001 s. Neither number is exact in binary,
    // hence the tolerance of one loop.
    game->steps(3, 0.1);
    // Every whole period is counted, but the callback runs once per frame.
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(t->elapsedLoops(), 3000, 1);
    EXPECT_NEAR(t->loopsLeft(), 10000000 - 3000, 1);
    // Ten million loops of 0.0001 s last 1000 s; at 60 frames a second that is 60 000 calls.
    EXPECT_FALSE(t->finished());
}

TEST_F(TimerTest, LastLoopsOfAFrameEndTheTimerWithOneCallback) {
    int calls = 0;
    auto t = Timer::create()->start(
        0.01, [&](Timer&) { ++calls; }, 5);
    game->step(0.1); // ten periods pass, five were asked for
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->elapsedLoops(), 5);
    EXPECT_TRUE(t->finished());
}

TEST_F(TimerTest, TheCallbackMayChangeThePeriod) {
    std::vector<int> firedAt;
    int frame = 0;
    Timer::create()->start(
        2 * kFrame,
        [&](Timer& t) {
            firedAt.push_back(frame);
            // The new period applies from the loop that follows: 2, then 2 + 5 = 7, then 12.
            t.time = 5 * kFrame;
        },
        3);
    for (frame = 1; frame <= 20; ++frame) {
        step();
    }
    EXPECT_EQ(firedAt, (std::vector<int>{2, 7, 12}));
}

TEST_F(TimerTest, AFinishedTimerIsGoneBeforeItsCallbackWhichMayStartItAgain) {
    // A start value that the manager won't report here, so a 0 afterwards proves that the callback
    // ran and saw an empty manager.
    size_t inManager = 99;
    int runs = 0;
    auto t = Timer::create();
    t->start(kFrame, [&](Timer& self) {
        inManager = Timer::globalManager().size();
        if (++runs < 3) {
            // Reuses the callback that is running at this moment. The restarted timer counts from
            // the next frame, so three runs take three of the five frames.
            self.start(kFrame, self.onComplete, 1);
        }
    });
    step(5);
    EXPECT_EQ(inManager, 0u);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimerTest, TimersStartedInACallbackFirstCountNextFrame) {
    std::vector<std::string> order;
    Timer::create()->start(kFrame, [&](Timer&) {
        order.push_back("outer");
        // Already due this frame if it counted now.
        Timer::create()->start(0.0001, [&](Timer&) { order.push_back("inner"); });
    });
    step();
    EXPECT_EQ(order, std::vector<std::string>{"outer"});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerTest, CancelInACallbackSkipsTheOtherPendingCallback) {
    std::vector<std::string> calls;
    // Declared before the first timer because that timer's callback captures it; it is filled in
    // before any frame runs.
    std::shared_ptr<Timer> b;
    Timer::create()->start(kFrame, [&](Timer&) {
        calls.push_back("a");
        b->cancel();
    });
    // Started second, so in the frame where both are due its callback comes after the first one,
    // which has cancelled it by then.
    b = Timer::create()->start(kFrame, [&](Timer&) { calls.push_back("b"); });
    step(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_TRUE(b->finished());
}

TEST_F(TimerTest, InactiveTimersStopCountingAndResume) {
    int calls = 0;
    auto t = Timer::create()->start(2 * kFrame, [&](Timer&) { ++calls; });
    step();
    t->active = false;
    // Five idle frames would be enough to fire twice; the elapsed time stays at one frame, and a
    // single active frame then completes the period.
    step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(t->elapsedTime(), kFrame);
    t->active = true;
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AZeroOrNegativePeriodCountsOncePerFrame) {
    // No count of whole periods can be worked out from 0 or −1, so each frame counts as one loop:
    // three loops end after three of the five frames.
    for (double period : {0.0, -1.0}) {
        int calls = 0;
        auto t = Timer::create()->start(
            period, [&](Timer&) { ++calls; }, 3);
        step(5);
        EXPECT_EQ(calls, 3) << period;
        EXPECT_TRUE(t->finished()) << period;
    }
}

TEST_F(TimerTest, AStateSwitchDropsEveryTimer) {
    int calls = 0;
    auto t = Timer::create()->start(
        kFrame, [&](Timer&) { ++calls; }, 0);
    step();
    // The timer has no end of its own, so only the switch can stop it; the one call is from the
    // frame before.
    engine::G::switchState(std::make_shared<fxtest::HookState>());
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Timer::globalManager().size(), 0u);
    EXPECT_TRUE(t->finished());
}

TEST_F(TimerTest, ResetCountsFromZeroWithANewPeriod) {
    int calls = 0;
    auto t = Timer::create()->start(4 * kFrame, [&](Timer&) { ++calls; });
    step(3);
    // One frame later the old period would have been complete. After the reset two full frames are
    // needed, so the next step must stay silent.
    t->reset(2 * kFrame);
    step();
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
}

} // namespace
