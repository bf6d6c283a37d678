/*
 * Runs tweens on sprites, cameras, a window and plain numbers, stepping a headless game and
 * comparing the values after each frame. Most durations are small multiples of kFrame, so the
 * progress per step is a simple fraction and many results can be compared exactly. Tweens register
 * with one global manager, whose size shows whether finished, refused or dropped ones are gone.
 * Within a frame the timers run first, then the tweens, then their completion callbacks and last
 * the state, and several tests depend on that order.
 */
#include "engine/app/window.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Sprite;
using engine::Tween;
using engine::TweenOptions;
using engine::TweenType;
using engine::Ease::expoInOut;
using fxtest::kFrame;

// A game class the engine knows nothing about: reached through Sprite's table.
class Heart : public Sprite {
public:
    int hits = 0;
};

class TweenTest : public fxtest::FxTest {
protected:
    // Adds the sprite to the state, which then shares ownership of it. The 4-pixel graphic gives
    // frameWidth the value 4 that the read-only test relies on.
    std::shared_ptr<Sprite> sprite(double x = 0) {
        auto s = std::make_shared<Sprite>(x, 0);
        s->makeGraphic(4, 4);
        state()->add(s);
        return s;
    }
};

TEST_F(TweenTest, LinearByDefaultAndExactAtTheEnd) {
    auto s = sprite(10);
    int updates = 0;
    // Ending exactly on 0.001 needs the target itself to be written in the last update: start plus
    // range, 1 + (0.001 − 1), does not round back to 0.001.
    auto t = Tween::tween(s, {{"x", 20}, {"scale.x", 0.001}}, 4 * kFrame,
                          {.onUpdate = [&](Tween&) { ++updates; }});
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        step();
        xs.push_back(s->x);
    }
    // A quarter of the range of 10 is added per frame: 10 + 2.5 = 12.5, then 15, 17.5 and 20.
    EXPECT_EQ(xs, (std::vector<double>{12.5, 15, 17.5, 20}));
    EXPECT_EQ(s->scale.x, 0.001);
    // The update that ends the run does not call onUpdate.
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(t->finished());
    EXPECT_FALSE(t->active);
    EXPECT_EQ(Tween::globalManager().size(), 0u);
}

TEST_F(TweenTest, EasedProgressAndTheEndValueDespiteAnInexactCurve) {
    auto s = sprite(0);
    auto t = Tween::tween(s, {{"x", 100}}, 4 * kFrame, {.ease = expoInOut});
    step();
    EXPECT_DOUBLE_EQ(t->percent(), 0.25);
    // percent() is the plain share of time passed; scale() is the eased share that multiplies the
    // range.
    EXPECT_DOUBLE_EQ(t->scale(), expoInOut(0.25));
    EXPECT_DOUBLE_EQ(s->x, 100 * expoInOut(0.25));
    step(3);
    EXPECT_EQ(s->x, 100); // expoInOut(1) is not 1
}

TEST_F(TweenTest, StartValuesAreTakenAfterTheDelay) {
    auto s = sprite(0);
    Tween::tween(s, {{"x", 100}}, 2 * kFrame, {.startDelay = 2 * kFrame});
    step();
    EXPECT_EQ(s->x, 0);
    s->x = 50; // moved while the tween waits
    step();    // the delay ends: start taken now, no progress yet
    EXPECT_EQ(s->x, 50);
    step();
    // Half of the two-frame run from the new start: 50 + (100 − 50) × 0.5 = 75. A start value
    // taken at the call would have given 50.
    EXPECT_EQ(s->x, 75);
    step();
    EXPECT_EQ(s->x, 100);
}

TEST_F(TweenTest, ShorterThanAFrameEndsOnItsFirstUpdate) {
    auto s = sprite(0);
    int completed = 0;
    Tween::tween(s, {{"x", 8}}, 0.001, {.onComplete = [&](Tween&) { ++completed; }});
    step();
    EXPECT_EQ(s->x, 8);
    EXPECT_EQ(completed, 1);
    // A zero duration also waits for the next update and then writes the end value.
    Tween::tween(s, {{"x", 3}}, 0);
    step();
    EXPECT_EQ(s->x, 3);
}

TEST_F(TweenTest, CompletionsRunAfterEveryTweenOfTheFrameAdvanced) {
    auto a = sprite(0), b = sprite(0);
    double bSeenByA = -1;
    Tween::tween(a, {{"x", 1}}, kFrame, {.onComplete = [&](Tween&) { bSeenByA = b->x; }});
    Tween::tween(b, {{"x", 10}}, 2 * kFrame);
    step();
    // a ended first in start order, yet its callback sees b already advanced this frame.
    EXPECT_EQ(bSeenByA, 5);
}

TEST_F(TweenTest, WhenATweenStartedElsewhereFirstMoves) {
    auto fromCompletion = sprite(0), fromTimer = sprite(0), fromState = sprite(0);
    Tween::tween(sprite(), {{"x", 1}}, kFrame, {.onComplete = [&](Tween&) {
                     Tween::tween(fromCompletion, {{"x", 4}}, 4 * kFrame);
                 }});
    engine::Timer::create()->start(kFrame, [&](engine::Timer&) {
        Tween::tween(fromTimer, {{"x", 4}}, 4 * kFrame);
    });
    bool started = false;
    state()->onUpdate = [&] {
        // The hook runs on every state update, so the flag keeps a second tween from starting over
        // the first.
        if (!started) {
            started = true;
            Tween::tween(fromState, {{"x", 4}}, 4 * kFrame);
        }
    };
    step();
    EXPECT_EQ(fromCompletion->x, 0); // next frame
    EXPECT_EQ(fromTimer->x, 1);      // same frame: timers run before tweens
    EXPECT_EQ(fromState->x, 0);      // next frame: the state updates after the tweens
    step();
    // First move of a four-frame run: 4 × 0.25 = 1, one frame behind the tween started by the
    // timer.
    EXPECT_EQ(fromCompletion->x, 1);
    EXPECT_EQ(fromState->x, 1);
}

TEST_F(TweenTest, TheLastOneUpdatedWinsOnASharedField) {
    auto s = sprite(0);
    Tween::tween(s, {{"x", 100}}, 4 * kFrame);
    Tween::tween(s, {{"x", -100}}, 4 * kFrame);
    step();
    // The second takes its start value after the first wrote 25.
    EXPECT_EQ(s->x, 25 + (-100 - 25) * 0.25);
    // Both run to their end in the same frame; the first writes 100 and the second then writes
    // −100 over it.
    step(3);
    EXPECT_EQ(s->x, -100);
}

TEST_F(TweenTest, Types) {
    struct Case {
        TweenType type;
        std::vector<double> xs; // x after each of 6 frames, run of 2 frames from 0 to 8
        int completions;
    };
    // The loop delay of one frame makes each later run take three frames, one waiting and two
    // moving. PINGPONG goes 4, 8, waits at 8, comes back through 4 to 0 and waits there. Both
    // repeating types complete in frames 2 and 5, hence two completions in six frames.
    const Case cases[] = {
        {TweenType::ONESHOT, {4, 8, 8, 8, 8, 8}, 1},
        {TweenType::PERSIST, {4, 8, 8, 8, 8, 8}, 1},
        {TweenType::BACKWARD, {4, 0, 0, 0, 0, 0}, 1},
        // A later run starts from the same start value; it shows that value at the end of its
        // one-frame loop delay.
        {TweenType::LOOPING, {4, 8, 0, 4, 8, 0}, 2},
        {TweenType::PINGPONG, {4, 8, 8, 4, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        auto s = sprite(0);
        int completions = 0;
        auto t = Tween::tween(
            s, {{"x", 8}}, 2 * kFrame,
            {.onComplete = [&](Tween&) { ++completions; }, .loopDelay = kFrame, .type = c.type});
        std::vector<double> xs;
        for (int i = 0; i < 6; ++i) {
            step();
            xs.push_back(s->x);
        }
        EXPECT_EQ(xs, c.xs) << int(c.type);
        EXPECT_EQ(completions, c.completions) << int(c.type);
        // LOOPING and PINGPONG do not end by themselves, and their callback refers to completions,
        // which dies with this pass of the loop. Left running, they would write through a dangling
        // reference during the next case.
        t->cancel();
    }
}

TEST_F(TweenTest, APersistentTweenRunsAgainWhenStarted) {
    auto s = sprite(0);
    auto t = Tween::tween(s, {{"x", 8}}, kFrame, {.type = TweenType::PERSIST});
    step();
    ASSERT_TRUE(t->finished());
    s->x = 4;
    // Runs the same tween object again with its old options; nothing is created anew.
    t->start();
    EXPECT_FALSE(t->finished());
    step();
    EXPECT_EQ(s->x, 8);
    // Two runs have completed, yet the count is 1, because start() begins it afresh.
    EXPECT_EQ(t->executions(), 1);
}

TEST_F(TweenTest, CancelInsideACallbackStopsTheOtherCallbacksOfTheFrame) {
    auto a = sprite(0), b = sprite(0);
    std::vector<std::string> calls;
    // Declared before a's tween because that callback captures it by reference. It is assigned
    // below, well before the callback runs.
    std::shared_ptr<Tween> tb;
    Tween::tween(a, {{"x", 1}}, kFrame, {.onComplete = [&](Tween&) {
                     calls.push_back("a");
                     tb->cancel();
                 }});
    tb = Tween::tween(b, {{"x", 1}}, kFrame, {.onComplete = [&](Tween&) { calls.push_back("b"); }});
    // Both tweens end in this frame, so b's completion is already due when a's callback cancels
    // it; the cancel must still hold it back.
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_TRUE(tb->cancelled());
}

TEST_F(TweenTest, CancelTweensOfAnObjectOrOfSomeOfItsFields) {
    auto a = sprite(0), b = sprite(0);
    auto ax = Tween::tween(a, {{"x", 8}}, 1);
    auto ay = Tween::tween(a, {{"y", 8}}, 1);
    auto angle = Tween::angle(a, 0, 90, 1);
    auto bx = Tween::tween(b, {{"x", 8}}, 1);
    // The angle tween was started without a field name, yet it answers to "angle". The tween on x
    // is not listed and stays.
    Tween::globalManager().cancelTweensOf(a, {"y", "angle"});
    EXPECT_FALSE(ax->cancelled());
    EXPECT_TRUE(ay->cancelled());
    EXPECT_TRUE(angle->cancelled());
    // Through a base pointer: the same object.
    Tween::globalManager().cancelTweensOf(std::shared_ptr<engine::Basic>(a));
    EXPECT_TRUE(ax->cancelled());
    EXPECT_FALSE(bx->cancelled());
}

TEST_F(TweenTest, PausedByActive) {
    auto s = sprite(0);
    auto t = Tween::tween(s, {{"x", 8}}, 2 * kFrame);
    t->active = false;
    // Paused frames do not count as time: after three of them the next step gives 8 × 0.5 = 4, the
    // first half of the run.
    step(3);
    EXPECT_EQ(s->x, 0);
    t->active = true;
    step();
    EXPECT_EQ(s->x, 4);
}

TEST_F(TweenTest, AStateSwitchDropsEveryTweenWithoutCallingBack) {
    auto s = sprite(0);
    bool completed = false;
    auto t =
        Tween::tween(s, {{"x", 8}}, 2 * kFrame, {.onComplete = [&](Tween&) { completed = true; }});
    engine::G::switchState(std::make_shared<fxtest::HookState>());
    // Three frames would be enough to finish the two-frame tween. x stays 0, so the tween is
    // dropped before it advances even once.
    step(3);
    EXPECT_EQ(Tween::globalManager().size(), 0u);
    EXPECT_FALSE(completed);
    EXPECT_EQ(s->x, 0);
}

TEST_F(TweenTest, HoldsItsTargetAndRunsToTheEndOnADestroyedOne) {
    std::weak_ptr<Sprite> weak;
    bool completed = false;
    {
        auto s = std::make_shared<Sprite>();
        // The test keeps only a weak pointer past this block, so whether the sprite lives on
        // depends on the tween.
        weak = s;
        Tween::tween(s, {{"x", 8}}, 2 * kFrame, {.onComplete = [&](Tween&) { completed = true; }});
    }
    step();
    auto s = weak.lock();
    ASSERT_TRUE(s); // held by the tween alone
    EXPECT_EQ(s->x, 4);
    // The tween still counts down and completes on a destroyed target, but it no longer writes to
    // it, so x stays at its halfway value.
    s->destroy();
    step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(s->x, 4); // no write after destroy
    // The test's own lock must go first, otherwise it would keep the sprite alive and hide whether
    // the tween let go.
    s.reset();
    EXPECT_TRUE(weak.expired()); // let go once done
}

TEST_F(TweenTest, FieldsByNameOnGameClassesAndCameras) {
    auto heart = std::make_shared<Heart>();
    // Names are resolved through the property table: alpha goes by its accessor, and a dotted name
    // reaches into a nested point.
    Tween::tween(heart, {{"alpha", 0.5}, {"velocity.y", 30}}, kFrame);
    auto cam = engine::G::camera();
    Tween::tween(cam, {{"zoom", 2}, {"scroll.x", 100}}, kFrame);
    step();
    EXPECT_EQ(heart->alpha(), 0.5);
    EXPECT_EQ(heart->velocity.y, 30);
    EXPECT_EQ(cam->zoom, 2);
    EXPECT_EQ(cam->scroll.x, 100);
}

TEST_F(TweenTest, TheWindowMovesThroughItsSetters) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << SDL_GetError();
    }
    {
        engine::WindowAttributes attributes;
        attributes.hidden = true;
        attributes.width = 200;
        attributes.height = 100;
        attributes.x = 300;
        attributes.y = 100;
        // Lives in the inner block so that the window is destroyed before the video subsystem is
        // shut down.
        std::unique_ptr<engine::Window> window;
        try {
            window = std::make_unique<engine::Window>(attributes);
        } catch (const engine::Error& e) {
            // GTEST_SKIP returns from the test, so the subsystem has to be released before it.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << e.what();
        }
        // The window is passed by reference, so the run has to end inside this block; the two
        // steps below finish it. Halfway, x is 300 − 100 = 200 and the width 200 + 50 = 250.
        Tween::tween(*window, {{"x", 100}, {"width", 300}}, 2 * kFrame);
        step();
        EXPECT_EQ(window->x(), 200);
        EXPECT_EQ(window->width(), 250);
        step();
        EXPECT_EQ(window->x(), 100);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(TweenTest, UnknownFieldFailsAtTheCall) {
    auto s = sprite(0);
    EXPECT_THROW(Tween::tween(s, {{"x", 1}, {"chromnumber", 1}}, 1), engine::PropsError);
    // The valid field x does not leave a half-built tween behind: nothing is registered when one
    // name fails.
    EXPECT_EQ(Tween::globalManager().size(), 0u);
}

TEST_F(TweenTest, AReadOnlyFieldStopsTheTweenWithAMessage) {
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    auto s = sprite(0);
    auto t = Tween::tween(s, {{"frameWidth", 100}}, 2 * kFrame);
    // The name exists, so the call succeeds and only the write fails. Cancelling at the first
    // failure is what keeps the second frame from logging another error.
    step(2);
    // The sink refers to the local errors vector, so it must be removed before the test returns.
    engine::setLogSink(nullptr);
    EXPECT_TRUE(t->cancelled());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s->frameWidth, 4);
}

TEST_F(TweenTest, AngleStartsAtFromAtOnceAndEndsExactly) {
    auto s = sprite(0);
    s->angle = 17;
    Tween::angle(s, -360, 360, 4 * kFrame, {.ease = expoInOut});
    // Checked before any step: the call itself writes the start angle, replacing 17.
    EXPECT_EQ(s->angle, -360);
    step(4);
    EXPECT_EQ(s->angle, 360);
    Tween::angle(s, 4, -4, kFrame);
    step();
    EXPECT_EQ(s->angle, -4);
}

TEST_F(TweenTest, ColourChannelsAreInterpolatedAndTruncated) {
    auto s = sprite(0);
    // Red runs to 0x0A = 10, green to 0x14 = 20 and blue to 255; alpha is FF at both ends and
    // stays.
    Tween::color(s, 4 * kFrame, 0xFF000000, 0xFF0A14FF);
    step();
    // 10·0.25 = 2.5 → 2, 20·0.25 = 5, 255·0.25 = 63.75 → 63
    EXPECT_EQ(uint32_t(s->color()), 0xFF02053Fu);
    step(3);
    EXPECT_EQ(uint32_t(s->color()), 0xFF0A14FFu);
}

TEST_F(TweenTest, NumberTweenHandsEveryValueToTheSetter) {
    std::vector<double> seen;
    bool done = false;
    auto t =
        Tween::num(1, 0, 4 * kFrame,
                   {.ease = engine::Ease::quadInOut, .onComplete = [&](Tween&) { done = true; }},
                   [&](double v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty()); // first value at the first update
    step(4);
    // Eased shares at the four quarters are 0.125, 0.5, 0.875 and 1, each taken from 1.
    EXPECT_EQ(seen, (std::vector<double>{0.875, 0.5, 0.125, 0}));
    EXPECT_TRUE(done);
    // A number tween works on no object, only on its setter.
    EXPECT_EQ(t->target(), nullptr);
}

TEST_F(TweenTest, AOncePerFrameTimerHookStartsOneSwingAtATime) {
    // A logo swinging between −4 and 4: an endless 0.01 s hook starts the next swing when the
    // angle sits exactly at one end. The swing it starts moves in the same frame, so the next
    // frame's check never sees the end value again.
    auto logo = sprite(0);
    logo->angle = -4;
    int swings = 0;
    engine::Timer::create()->start(
        0.01,
        [&](engine::Timer&) {
            // Comparing doubles with == works because a finished tween writes its end angle
            // exactly.
            if (logo->angle == -4 || logo->angle == 4) {
                ++swings;
                Tween::angle(logo, logo->angle, -logo->angle, 1,
                             {.ease = engine::Ease::quartInOut});
            }
        },
        0);
    // With 64 frames to a one-second swing, swings start in frames 1, 65, 129 and 193, so the
    // extra frame begins the fourth.
    step(64 * 3 + 1);
    EXPECT_EQ(swings, 4);
    EXPECT_EQ(Tween::globalManager().size(), 1u);
}

} // namespace
