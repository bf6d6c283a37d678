/*
 * Plays animations on a sprite and compares the frame names shown after known time steps. The
 * fixture gives each test a fresh sprite with the eleven frames of kNames. The playback rules sit
 * mainly in the table of ControllerCases, where a case adds animations, starts one and lists what
 * shown() must report after the set-up and after each step. The later tests cover what such a
 * table cannot express well: warnings, replacement, callbacks, random starts, frame sizes and a
 * book shared between sprites.
 */
#include "atlas_fixture.hpp"

#include "engine/scene/sprite.hpp"
#include "engine/util/random.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using anim_test::LogCapture;
using engine::AnimationController;
using engine::Sprite;

// Frame names in atlas order; the numbers after the prefixes are deliberately out of order.
const std::vector<std::string> kNames{
    "walk0003", "walk0001", "walk left0001", "walk0002", "walk10.png", // 0..4
    "idle00",   "idle01",   "idle02",                                  // 5..7
    "run01end", "run2end",  "run01",                                   // 8..10
};

class Animations : public ::testing::Test {
protected:
    // Frame indices in the tests are positions in kNames: 5 is idle00, 8 is run01end, and 11 is
    // one past the end.
    Animations() {
        sprite.setFrames(
            engine::AtlasFrames::parseSparrow(anim_test::sheet(), anim_test::sparrowOf(kNames)));
    }
    AnimationController& anim() { return sprite.animation(); }
    // The shown frame's name, with "*" when the current animation is finished.
    std::string shown() const {
        // With no animation the controller counts as finished, so shown() then gives frame zero
        // with a star: walk0003*.
        const engine::Frame* f = sprite.frame();
        return (f ? f->name : "-") + (sprite.animation().finished() ? "*" : "");
    }
    Sprite sprite;
};

TEST_F(Animations, ControllerCases) {
    struct Step {
        // Not explicit, so that {t} and {0, lambda} in the table turn into steps.
        Step(double e, std::function<void(AnimationController&)> a = {})
            : elapsed(e), action(std::move(a)) {}
        double elapsed;
        std::function<void(AnimationController&)> action;
    };
    struct Case {
        const char* what;
        std::function<void(AnimationController&)> setup;
        std::vector<Step> steps;
        // What shows after the setup, then after each step.
        std::vector<std::string> expected;
    };
    // At exactly 0.1 the frame does not change yet, as one case below checks. The excess adds up
    // over the steps but stays far below a period.
    const double t = 0.1001; // just over one period at 10 fps
    auto idle = [](AnimationController& a, bool looped = false, double fps = 10) {
        a.add("i", {5, 6, 7}, fps, looped);
    };
    const std::vector<Case> cases{
        {"prefix frames ordered by their number, looping",
         [](auto& a) {
             // After "walk" the numbers read 3, 1, 0, 2 and 10 in atlas order (" left0001" does
             // not start with a digit and counts as 0), so walk left0001 sorts first and
             // walk10.png last.
             a.addByPrefix("walk", "walk", 10);
             a.play("walk");
         },
         {{t}, {t}, {t}, {t}, {t}},
         {"walk left0001", "walk0001", "walk0002", "walk0003", "walk10.png", "walk left0001"}},
        {"indices with leading zeros; text before the digits never matches",
         [](auto& a) {
             // No walk frame has number 7, so it is dropped; the other two keep the order given
             // here.
             a.addByIndices("w", "walk", {3, 1, 7}, "", 10, false);
             a.play("w");
         },
         {{t}, {t}, {t}},
         {"walk0003", "walk0001", "walk0001*", "walk0001*"}},
        {"indices with a postfix",
         [](auto& a) {
             // The postfix picks run01end for 1, not run01.
             a.addByIndices("r", "run", {2, 1}, "end", 10);
             a.play("r");
         },
         {{t}, {t}},
         {"run2end", "run01end", "run2end"}},
        {"a number up to the first point",
         [](auto& a) {
             a.addByIndices("x", "walk", {10}, ".png", 10);
             a.play("x");
         },
         {},
         {"walk10.png"}},
        {"non-looping: finished after the last frame showed one period, and stays",
         [&](auto& a) {
             idle(a);
             a.play("i");
         },
         {{t}, {t}, {t}, {t}},
         {"idle00", "idle01", "idle02", "idle02*", "idle02*"}},
        {"a long frame crosses several periods",
         [&](auto& a) {
             // 0.25 s passes two periods and leaves 0.05; with the next 0.2 that is 0.25 again,
             // two more frames, from idle02 round over idle00 to idle01.
             idle(a, true);
             a.play("i");
         },
         {{0.25}, {0.2}},
         {"idle00", "idle02", "idle01"}},
        {"a frame exactly one period long waits for the next",
         [&](auto& a) {
             // A frame changes when the time exceeds the period. 0.1 does not; the 0.2 gathered by
             // the second step does once, and the 0.1 left over again does not.
             idle(a, true);
             a.play("i");
         },
         {{0.1}, {0.1}},
         {"idle00", "idle00", "idle01"}},
        {"reversed from the end",
         [&](auto& a) {
             idle(a);
             a.play("i", false, true);
         },
         {{t}, {t}, {t}},
         {"idle02", "idle01", "idle00", "idle00*"}},
        {"reversed start frame counts from the end",
         [&](auto& a) {
             idle(a);
             // Position 1 counted from the end of three frames is 3 - 1 - 1 = 1, which is idle01.
             a.play("i", false, true, 1);
         },
         {{t}, {t}},
         {"idle01", "idle00", "idle00*"}},
        {"start frame beyond the end shows the last frame",
         [&](auto& a) {
             idle(a);
             a.play("i", false, false, 9);
         },
         {{t}},
         {"idle02", "idle02*"}},
        {"rate 0 holds its frame and counts as finished",
         [&](auto& a) {
             // At rate 0 time does not move the animation on, and it counts as finished at once;
             // that is why the later unforced play starts again from idle00.
             idle(a, false, 0);
             a.play("i", false, false, 1);
         },
         {{t}, {t, [](auto& a) { a.play("i"); }}},
         {"idle01*", "idle01*", "idle00*"}},
        {"an unforced play of a running animation goes on",
         [&](auto& a) {
             idle(a, true);
             a.play("i");
         },
         {{t}, {0, [](auto& a) { a.play("i"); }}, {t}},
         {"idle00", "idle01", "idle01", "idle02"}},
        {"a forced play restarts",
         [&](auto& a) {
             idle(a, true);
             a.play("i");
         },
         {{t}, {0, [](auto& a) { a.play("i", true); }}},
         {"idle00", "idle01", "idle00"}},
        {"a finished animation restarts on an unforced play",
         [&](auto& a) {
             idle(a);
             a.play("i", false, false, 2);
         },
         {{t}, {0, [](auto& a) { a.play("i"); }}},
         {"idle02", "idle02*", "idle00"}},
        {"a change of direction restarts without force",
         [&](auto& a) {
             idle(a, true);
             a.play("i");
         },
         {{t}, {0, [](auto& a) { a.play("i", false, true); }}},
         {"idle00", "idle01", "idle02"}},
        {"an unknown name changes nothing",
         [&](auto& a) {
             idle(a, true);
             a.play("i");
         },
         {{t}, {t, [](auto& a) { a.play("nope", true); }}},
         {"idle00", "idle01", "idle02"}},
        {"a prefix that matches nothing adds nothing",
         [](auto& a) {
             EXPECT_EQ(a.addByPrefix("none", "jump"), nullptr);
             // Nothing was added, so this play finds no animation and the sprite stays on frame
             // zero.
             a.play("none");
         },
         {{t}},
         {"walk0003*", "walk0003*"}},
        {"indices out of range are dropped",
         [](auto& a) {
             EXPECT_EQ(a.add("none", {-1, 11, 99}), nullptr);
             // What remains is {6, 6, 5}: the repeated 6 is kept and shown for two periods.
             a.add("some", {99, 6, -3, 6, 5}, 10, false);
             a.play("some");
         },
         {{t}, {t}, {t}},
         {"idle01", "idle01", "idle00", "idle00*"}},
        {"a paused animation holds until resumed",
         [&](auto& a) {
             // Time that passes during the pause is not saved up; otherwise the step after the
             // resume would reach 0.2002 s and show idle02.
             idle(a, true);
             a.play("i");
         },
         {{t, [](auto& a) { a.pause(); }}, {t, [](auto& a) { a.resume(); }}},
         {"idle00", "idle00", "idle01"}},
        {"finish jumps to the end",
         [&](auto& a) {
             idle(a, true);
             a.play("i");
         },
         {{t, [](auto& a) { a.finish(); }}},
         {"idle00", "idle02*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture quiet;
        // Setting the frames again drops the animations of the case before and goes back to frame
        // zero, so the cases do not affect each other.
        sprite.setFrames(sprite.frames());
        c.setup(anim());
        std::vector<std::string> seen{shown()};
        for (const auto& step : c.steps) {
            if (step.action) {
                // The action comes before the time step, so a call such as pause() already governs
                // this step.
                step.action(anim());
            }
            sprite.update(step.elapsed);
            seen.push_back(shown());
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(Animations, UnknownNamesWarnOnceAndLeaveTheCurrentOne) {
    anim().add("a", {0, 1});
    anim().play("a");
    // Started after the valid calls, so it holds just what the unknown name causes: one line for
    // two calls.
    LogCapture log;
    anim().play("missing");
    anim().play("missing");
    EXPECT_EQ(anim().name(), "a");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing"), std::string::npos);
    EXPECT_EQ(anim().getByName("missing"), nullptr);
    EXPECT_FALSE(anim().exists("missing"));
}

TEST_F(Animations, NoAnimationIsSafeAndShowsFrameZero) {
    EXPECT_EQ(anim().curAnim(), nullptr);
    EXPECT_TRUE(anim().finished());
    EXPECT_EQ(anim().name(), "");
    EXPECT_EQ(anim().frameIndex(), 0);
    anim().pause();
    anim().finish();
    sprite.update(1);
    EXPECT_EQ(sprite.frame()->name, "walk0003");
    // A sprite without frames must take the same calls: with nothing to match, adding gives
    // nullptr, and update has no frame to show.
    Sprite bare;
    bare.animation().play("x");
    EXPECT_EQ(bare.animation().addByPrefix("x", "x"), nullptr);
    bare.update(1);
}

TEST_F(Animations, SwitchingStopsTheOtherAndReplacingKeepsThePlayingOne) {
    anim().add("a", {5, 6, 7}, 10);
    anim().add("b", {0, 1}, 10);
    anim().play("a");
    anim().play("b");
    EXPECT_TRUE(anim().getByName("a")->finished);
    EXPECT_TRUE(anim().getByName("a")->paused);

    // A replaced animation that is playing goes on until the next play, which takes the new one.
    engine::Animation* old = anim().curAnim();
    // The controller has to keep the old object alive while it plays, although its name now leads
    // to the new one.
    anim().add("b", {8, 9}, 10);
    EXPECT_EQ(anim().curAnim(), old);
    EXPECT_NE(anim().getByName("b"), old);
    anim().play("b", true);
    EXPECT_EQ(anim().curAnim(), anim().getByName("b"));
    EXPECT_EQ(sprite.frame()->name, "run01end");
    EXPECT_EQ(anim().getNameList(), (std::vector<std::string>{"a", "b"}));

    // New frames drop every animation: their indices belonged to the old ones.
    sprite.setFrames(sprite.frames());
    EXPECT_EQ(anim().curAnim(), nullptr);
    EXPECT_TRUE(anim().getNameList().empty());
}

TEST_F(Animations, AppendSwapAndEditFrameLists) {
    anim().addByPrefix("pose", "idle");
    EXPECT_TRUE(anim().appendByPrefix("pose", "run0"));
    EXPECT_FALSE(anim().appendByPrefix("pose", "jump"));
    EXPECT_FALSE(anim().appendByPrefix("nothing", "idle"));
    // "run0" matches run01end (8) and run01 (10) but not run2end (9).
    EXPECT_EQ(anim().getByName("pose")->frames, (std::vector<int>{5, 6, 7, 8, 10}));

    anim().add("left", {0, 1}, 24, false);
    anim().add("right", {5}, 30, true);
    auto* left = anim().getByName("left");
    auto* right = anim().getByName("right");
    // The frame lists alone change hands; rate and looping stay with each animation, so left still
    // has 24 and no loop.
    std::swap(left->frames, right->frames);
    EXPECT_EQ(left->frames, (std::vector<int>{5}));
    EXPECT_EQ(left->frameRate(), 24);
    EXPECT_FALSE(left->looped);
    anim().play("left");
    EXPECT_EQ(sprite.frame()->name, "idle00");
    EXPECT_EQ(anim().frameIndex(), 5);
}

TEST_F(Animations, CurFrameAndFrameIndexSetters) {
    // Rate 0 keeps time out of the test, but it also makes an animation count as finished when
    // played, hence the resets of finished below.
    auto* a = anim().add("a", {5, 6, 7}, 0, false);
    auto* l = anim().add("l", {5, 6, 7}, 0, true);
    anim().play("a");
    a->setCurFrame(1);
    EXPECT_EQ(sprite.frame()->name, "idle01");
    a->setCurFrame(-4);
    EXPECT_EQ(a->curFrame(), 0);
    // Past the end of a non-looping animation: the last frame, finished.
    a->finished = false;
    a->setCurFrame(7);
    EXPECT_EQ(a->curFrame(), 2);
    EXPECT_TRUE(a->finished);
    // A looping one just clamps.
    anim().play("l");
    l->finished = false;
    l->setCurFrame(9);
    EXPECT_EQ(l->curFrame(), 2);
    EXPECT_FALSE(l->finished);
    EXPECT_EQ(l->frameIndex(), 7);

    // The frame index addresses the collection directly.
    anim().setFrameIndex(9);
    EXPECT_EQ(sprite.frame()->name, "run2end");
    EXPECT_EQ(anim().frameIndex(), 9);
    // The collection has indices 0 to 10, so this call and the next are ignored and 9 stays.
    anim().setFrameIndex(42);
    anim().setFrameIndex(-1);
    EXPECT_EQ(anim().frameIndex(), 9);
}

TEST_F(Animations, NegativeStartFrameIsRandomFromTheEffectsStream) {
    anim().add("a", {0, 1, 2, 3, 4}, 10);
    engine::G::fxRandom().setSeed(7);
    // A second generator with the same seed predicts the draws. It stays in step only if play()
    // draws once from the effects stream per call.
    engine::Random expected(7);
    engine::G::random().setSeed(99);
    int64_t gameplayState = engine::G::random().currentSeed();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        anim().play("a", true, false, -1);
        EXPECT_EQ(anim().curAnim()->curFrame(), expected.integer(0, 4));
        seen.insert(anim().curAnim()->curFrame());
    }
    // All five start frames come up within the 40 draws, so the upper bound 4 is included.
    EXPECT_EQ(seen.size(), 5u);
    // The gameplay generator must not move: a random start in a picture would otherwise alter
    // later gameplay draws.
    EXPECT_EQ(engine::G::random().currentSeed(), gameplayState);
}

TEST_F(Animations, FrameAndFinishCallbacks) {
    std::vector<std::string> events;
    anim().callback = [&](const std::string& name, int number, int index) {
        events.push_back(name + ":" + std::to_string(number) + "/" + std::to_string(index));
    };
    anim().finishCallback = [&](const std::string& name) { events.push_back("end " + name); };
    anim().add("i", {5, 6, 7}, 10, false);
    anim().play("i");
    sprite.update(0.35); // three periods: two new frames, then the end
    sprite.update(1);
    EXPECT_EQ(events, (std::vector<std::string>{"i:0/5", "i:1/6", "i:2/7", "end i"}));

    // A callback may switch to another animation; the old one stops advancing there.
    events.clear();
    anim().add("j", {0, 1}, 10, true);
    anim().callback = [&](const std::string& name, int number, int) {
        events.push_back(name + std::to_string(number));
        if (name == "i" && number == 1) {
            anim().play("j");
        }
    };
    anim().play("i", true);
    // 0.55 s would cover five periods. The first reaches i1, the callback switches to j, and the
    // rest of the time is not handed on, so j still shows its frame 0.
    sprite.update(0.55);
    EXPECT_EQ(anim().name(), "j");
    EXPECT_EQ(events, (std::vector<std::string>{"i0", "i1", "j0"}));
    EXPECT_EQ(sprite.frame()->name, "walk0003");

    // Or destroy the sprite.
    anim().callback = [&](const std::string&, int, int) { sprite.destroy(); };
    // The sprite is destroyed inside its own update, so the controller must not go back to the
    // animation once the callback returns.
    sprite.update(0.55);
    EXPECT_EQ(anim().curAnim(), nullptr);
}

TEST_F(Animations, FrameSizeFollowsTheFrameAndFlipsCombine) {
    const std::string xml = R"(<TextureAtlas>
  <SubTexture name="small0" x="0" y="0" width="10" height="20"/>
  <SubTexture name="big0" x="10" y="0" width="30" height="40" frameX="-5" frameY="0" frameWidth="50" frameHeight="60"/>
</TextureAtlas>)";
    // big0 is packed as 30 by 40 but was trimmed from 50 by 60; frameWidth and frameHeight follow
    // the untrimmed size.
    sprite.setFrames(engine::AtlasFrames::parseSparrow(anim_test::sheet(), xml));
    anim().addByPrefix("small", "small");
    anim().addByPrefix("big", "big", 30, true, true, false);
    anim().play("big");
    EXPECT_EQ(sprite.frameWidth, 50);
    EXPECT_EQ(sprite.frameHeight, 60);
    EXPECT_TRUE(anim().flipX());
    anim().play("small");
    EXPECT_EQ(sprite.frameWidth, 10);
    EXPECT_EQ(sprite.frameHeight, 20);
    EXPECT_FALSE(anim().flipX());
    // The hitbox is the first frame's until refreshed.
    EXPECT_EQ(sprite.width, 10);
    anim().play("big");
    sprite.updateHitbox();
    EXPECT_EQ(sprite.width, 50);
}

} // namespace

namespace {

// A book shared by two sprites behaves for each as if it had added the animations itself.
TEST_F(Animations, SharedBookActsAsOwnAnimations) {
    // The book's animations hold positions in these frames, so both sprites are given the same
    // ones.
    auto book = std::make_shared<engine::AnimationBook>(sprite.frames());
    EXPECT_TRUE(book->addByPrefix("walk", "walk", 10));
    EXPECT_TRUE(book->addByPrefix("idle", "idle", 10, false));
    EXPECT_FALSE(book->addByPrefix("none", "nothing"));

    Sprite other;
    other.setFrames(sprite.frames());
    for (Sprite* s : {&sprite, &other}) {
        s->animation().useBook(book);
        EXPECT_TRUE(s->animation().exists("idle"));
        EXPECT_FALSE(s->animation().exists("none"));
        EXPECT_EQ(s->animation().getNameList(), (std::vector<std::string>{"walk", "idle"}));
    }

    // Playing one sprite's copy leaves the other sprite's alone.
    anim().play("walk");
    sprite.update(0.1001);
    EXPECT_EQ(shown(), "walk0001"); // "walk left0001" counts as number 0
    other.animation().play("idle");
    EXPECT_EQ(other.frame()->name, "idle00");
    EXPECT_EQ(anim().getByName("walk")->curFrame(), 1);
    EXPECT_EQ(other.animation().getByName("walk")->curFrame(), 0);

    // Editing takes the sprite's own copy of every animation; the playing one goes on.
    anim().add("extra", {8});
    anim().remove("idle");
    EXPECT_EQ(anim().getNameList(), (std::vector<std::string>{"walk", "extra"}));
    EXPECT_EQ(anim().name(), "walk");
    // walk was at position 1 before the edit and moves on to 2, so the sprite's copy carried over
    // the playing state.
    sprite.update(0.1001);
    EXPECT_EQ(shown(), "walk0002");
    // The edits must not reach the book, which other still uses.
    EXPECT_EQ(other.animation().getNameList(), (std::vector<std::string>{"walk", "idle"}));

    // New frames drop the book as they drop added animations.
    other.setFrames(sprite.frames());
    EXPECT_TRUE(other.animation().getNameList().empty());
}

} // namespace
