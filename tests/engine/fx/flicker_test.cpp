/*
 * Makes sprites flicker and checks their visibility frame by frame, the number of ticks, and what
 * a second flicker on the same sprite does. A flicker runs on a timer, so it advances only when
 * the game is stepped and its length shows in that timer's loops.
 */
#include "engine/fx/flicker.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Flicker;
using fxtest::kFrame;

class FlickerTest : public fxtest::FxTest {};

TEST_F(FlickerTest, TogglesEveryIntervalThenTakesTheEndVisibility) {
    auto s = std::make_shared<engine::Sprite>();
    bool done = false;
    Flicker::flicker(s, 4 * kFrame, kFrame, false, true, [&](Flicker&) { done = true; });
    std::vector<bool> seen;
    // The fifth frame shows that nothing toggles after the end. A fourth toggle would have made
    // the sprite visible, so the fourth false comes from the end visibility.
    for (int i = 0; i < 5; ++i) {
        step();
        seen.push_back(s->visible);
    }
    // Three toggles, then the fourth tick leaves it at the end visibility.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(Flicker::isFlickering(s.get()));
}

TEST_F(FlickerTest, TickCountIsTheWholeNumberOfIntervals) {
    struct Case {
        double duration, interval;
        int ticks;
    };
    // Fractions are dropped, as 1.1 / 0.15 = 7.33 gives 7, but there is at least one tick: 0.01 /
    // 0.04 = 0.25 gives 1.
    for (Case c : {Case{1.0, 0.1, 10}, Case{1.8, 0.1, 18}, Case{1.1, 0.15, 7}, Case{3.0, 0.15, 20},
                   Case{0.01, 0.04, 1}}) {
        auto s = std::make_shared<engine::Sprite>();
        auto f = Flicker::flicker(s, c.duration, c.interval);
        EXPECT_EQ(f->timer()->loops, c.ticks) << c.duration << " / " << c.interval;
        f->stop();
    }
}

TEST_F(FlickerTest, ForcedRestartReplacesAndUnforcedKeepsTheRunningOne) {
    auto s = std::make_shared<engine::Sprite>();
    auto first = Flicker::flicker(s, 1, kFrame);
    step();
    EXPECT_FALSE(s->visible);
    // With the last argument false the running flicker is handed back and the new duration is
    // ignored.
    EXPECT_EQ(Flicker::flicker(s, 2, kFrame, true, false), first);
    auto second = Flicker::flicker(s, 2, kFrame);
    EXPECT_NE(second, first);
    EXPECT_TRUE(s->visible); // the replaced one let go of it visible
    EXPECT_TRUE(first->timer()->finished());
    Flicker::stopFlickering(s.get());
    EXPECT_FALSE(Flicker::isFlickering(s.get()));
    EXPECT_TRUE(s->visible);
}

} // namespace
