/*
 * Steps a headless game frame by frame and checks when a requested state switch takes effect and
 * what it tears down, resets or keeps. JournalState appends its lifecycle calls to a file-wide
 * journal, so a test can compare the exact order of events with a list. The journal outlives each
 * test, so a test that uses it clears it first, and some clear it again just before the frame they
 * study. The other tests look at cameras, cached graphics, transitions and the elapsed time given
 * to frame hooks.
 */
#include "engine/app/app.hpp"
#include "engine/app/hooks.hpp"
#include "engine/app/stage.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::G::switchState;
using zestrel::test::HeadlessGame;

// Written by states, hooks and posted tasks alike, and it has no lock. The worker test writes to
// it from another thread, and joins that thread before the main thread touches the journal again.
std::vector<std::string> journal;

// Records its lifecycle under a name.
class JournalState : public engine::State {
public:
    // The parameter hides the member and has been moved from by the time the body runs, so the
    // entry must read this->name.
    explicit JournalState(std::string name) : name(std::move(name)) {
        journal.push_back(this->name + ".construct");
    }
    void create() override { journal.push_back(name + ".create"); }
    void update(double elapsed) override {
        journal.push_back(name + ".update");
        // Runs after the ".update" entry and before the base update, so whatever the callback
        // journals comes straight after this state's own entry.
        if (onUpdate) {
            onUpdate(elapsed);
        }
        State::update(elapsed);
    }
    void destroy() override {
        journal.push_back(name + ".destroy");
        State::destroy();
    }
    std::string name;
    std::function<void(double)> onUpdate;
};

// Passes itself to StateOf as the template argument. The reset test relies on this to get a second
// instance without supplying a factory.
class ResettableState : public engine::StateOf<ResettableState> {
public:
    ResettableState() { ++instances; }
    // Counts constructions and is never lowered on destruction. It is shared by the whole process,
    // so a test sets it to 0 before it starts counting.
    static inline int instances = 0;
};

TEST(StateSwitch, FirstStateIsCreatedBeforeAddingTheGameReturns) {
    journal.clear();
    auto stage = std::make_shared<engine::Stage>(1280, 720);
    auto game = std::make_shared<engine::Game>(
        1280, 720, [] { return std::make_shared<JournalState>("first"); }, 1, 120, 120);
    // Building the game must not call the state factory yet; adding it to the stage does.
    EXPECT_TRUE(journal.empty());
    stage->addChild(game);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.construct", "first.create"}));
    EXPECT_EQ(&engine::G::game(), game.get());
    EXPECT_DOUBLE_EQ(stage->frameRate(), 120);
    stage->removeChild(game);
}

TEST(StateSwitch, RequestIsCarriedOutAtTheStartOfTheNextFrame) {
    journal.clear();
    HeadlessGame h([] { return std::make_shared<JournalState>("a"); });
    auto a = h.state<JournalState>();
    a->onUpdate = [](double) {
        // The new state is constructed here, at the request, which is why "b.construct" lands in
        // the old state's frame. Only its create() waits for the switch.
        switchState(std::make_shared<JournalState>("b"));
        journal.push_back("a.requested");
    };
    std::vector<std::string> hookOrder;
    std::vector<engine::HookId> hooks;
    for (auto phase : {engine::SwitchPhase::Tweens, engine::SwitchPhase::Input,
                       engine::SwitchPhase::Timers, engine::SwitchPhase::Sound}) {
        hooks.push_back(engine::addSwitchHook(phase, [phase, &hookOrder] {
            hookOrder.push_back(std::to_string(int(phase)));
            journal.push_back("hook");
        }));
    }
    // Drops the entries from a's own construction and creation, leaving just the coming frame.
    journal.clear();
    h.step();
    // The rest of the frame still belongs to the old state.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.construct", "a.requested"}));
    EXPECT_EQ(h.game().state().get(), a.get());

    a->onUpdate = nullptr;
    journal.clear();
    h.step();
    // The hooks run while the old state still exists, then it is destroyed, and the new one is
    // created and updated within the same frame. No "a.update" appears, since the switch comes
    // first.
    EXPECT_EQ(journal, (std::vector<std::string>{"hook", "hook", "hook", "hook", "a.destroy",
                                                 "b.create", "b.update"}));
    EXPECT_EQ(hookOrder, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(h.state<JournalState>()->name, "b");
    // The hooks hold a reference to hookOrder, which is destroyed before h. A hook left registered
    // would write to a dead vector at a later switch.
    for (auto id : hooks) {
        engine::removeHook(id);
    }
}

TEST(StateSwitch, LastRequestWinsAndCamerasAreReset) {
    journal.clear();
    HeadlessGame h([] { return std::make_shared<JournalState>("a"); });
    auto oldCamera = engine::G::camera();
    // Makes the list longer than the single camera expected after the switch, so the size check
    // shows that the extra one was dropped.
    engine::G::cameras().add(std::make_shared<engine::Camera>());
    switchState(std::make_shared<JournalState>("b"));
    // No frame runs between the two requests, so this one replaces the pending "b", which never
    // becomes the current state.
    switchState(std::make_shared<JournalState>("c"));
    h.step();
    EXPECT_EQ(h.state<JournalState>()->name, "c");
    ASSERT_EQ(engine::G::cameras().list().size(), 1u);
    EXPECT_NE(engine::G::camera(), oldCamera);
    EXPECT_EQ(engine::G::cameras().defaultCameras(), engine::G::cameras().list());
}

TEST(StateSwitch, ResetStateMakesAFreshInstanceOfTheSameClass) {
    ResettableState::instances = 0;
    HeadlessGame h([] { return std::make_shared<ResettableState>(); });
    // Holding the old state keeps its address in use, so the new instance cannot be placed there
    // and look like the same object.
    auto first = h.game().state();
    engine::G::resetState();
    h.step();
    // One instance came from the factory and one from the reset.
    EXPECT_EQ(ResettableState::instances, 2);
    EXPECT_NE(h.game().state(), first);
    EXPECT_NE(h.state<ResettableState>(), nullptr);
}

TEST(StateSwitch, NonPersistentGraphicsLeaveTheCacheButHoldersKeepThem) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    auto kept = engine::G::bitmap().solid(4, 4, 0xFFFF0000);
    kept->persist = true;
    auto dropped = engine::G::bitmap().solid(4, 4, 0xFF00FF00);
    switchState(std::make_shared<engine::State>());
    h.step();
    EXPECT_TRUE(engine::G::bitmap().has(kept->key()));
    EXPECT_FALSE(engine::G::bitmap().has(dropped->key()));
    // The local pointer still owns the graphic, so its pixels stay readable after the cache has
    // let go of it.
    EXPECT_EQ(dropped->bitmap()->getPixel32(0, 0), 0xFF00FF00u);
}

// Cached graphics that no sprite of the new screen uses give their GPU copy back at the switch;
// those a sprite holds keep it.
TEST(StateSwitch, PersistentGraphicsNoSpriteUsesGiveTheirTexturesBack) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    auto unused = engine::G::bitmap().solid(4, 4, 0xFFFF0000);
    auto used = engine::G::bitmap().solid(4, 4, 0xFF0000FF);
    // Both must survive the switch in the cache, so that the use count is the only difference
    // between them.
    unused->persist = used->persist = true;
    for (const auto& graphic : {unused, used}) {
        // Any nonzero id would do: 0 after the switch means the texture was released, and 7 means
        // it was left alone.
        graphic->bitmap()->texture().glId = 7; // as if uploaded
        graphic->bitmap()->texture().glContext = engine::currentGlContext();
    }
    auto sprite = std::make_shared<engine::Sprite>(0, 0, used);
    EXPECT_EQ(used->useCount(), 1);
    EXPECT_EQ(unused->useCount(), 0);
    switchState(std::make_shared<engine::State>());
    h.step();
    EXPECT_EQ(unused->bitmap()->texture().glId, 0u);
    EXPECT_EQ(used->bitmap()->texture().glId, 7u);
    EXPECT_EQ(unused->bitmap()->getPixel32(0, 0), 0xFFFF0000u) << "its pixels are made again";
    sprite.reset();
    EXPECT_EQ(used->useCount(), 0);
    // The id never named a real texture, so it is cleared before later cleanup can take it for
    // one.
    used->bitmap()->texture().glId = 0;
}

// A state that plays an out transition for two frames before letting the switch happen.
class TransitionState : public engine::State {
public:
    // Returning true holds the switch back until done is called, so done is stored for update() to
    // call later.
    bool startOutTransition(std::function<void()> done) override {
        pending = std::move(done);
        return true;
    }
    void update(double elapsed) override {
        // The count rises only while a transition is pending, so frames before the request do not
        // shorten it. With the test below it reaches 2 in the second step.
        if (pending && ++framesPlayed == 2) {
            // Called before it is cleared, so the function object is not destroyed while it is
            // running.
            pending();
            pending = nullptr;
        }
        State::update(elapsed);
    }
    std::function<void()> pending;
    int framesPlayed = 0;
};

TEST(StateSwitch, OutTransitionPlaysBeforeTheSwitch) {
    HeadlessGame h([] { return std::make_shared<TransitionState>(); });
    auto from = h.game().state();
    switchState(std::make_shared<engine::State>());
    h.step(); // transition starts; frame 1
    h.step(); // frame 2 ends it
    // The transition ended during this frame's update, after the point where switches are carried
    // out, so the old state stays until the next step.
    EXPECT_EQ(h.game().state(), from);
    h.step();
    EXPECT_NE(h.game().state(), from);
}

TEST(StateSwitch, WorkersRequestSwitchesAndPostWorkToTheMainThread) {
    journal.clear();
    HeadlessGame h([] { return std::make_shared<JournalState>("a"); });
    std::thread worker([] {
        engine::App::runOnMainThread([] { journal.push_back("task"); });
        engine::G::switchState(std::make_shared<JournalState>("w"));
    });
    worker.join();
    // Removes "w.construct", which the worker journaled when it built the state. The posted task
    // has not run yet; it runs in the step below, ahead of the switch.
    journal.clear();
    h.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"task", "a.destroy", "w.create", "w.update"}));
}

TEST(GameFrame, ElapsedIsCappedThenScaledAndHooksRunInOrder) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    std::vector<std::pair<int, double>> seen;
    std::vector<engine::HookId> ids;
    for (auto phase : {engine::FramePhase::Tweens, engine::FramePhase::Input,
                       engine::FramePhase::Timers, engine::FramePhase::Sound}) {
        ids.push_back(engine::addFrameHook(
            phase, [phase, &seen](double e) { seen.emplace_back(int(phase), e); }));
    }
    struct Case {
        double raw, timeScale, expected;
    };
    // The cap of 0.1 comes before the scale: 1.0 is cut to 0.1 and then doubled to 0.2, where
    // scaling first would give 0.1. A negative time becomes 0. The last case also leaves the
    // global time scale at 1.
    for (Case c : {Case{0.016, 1, 0.016}, Case{0.5, 1, 0.1}, Case{0.05, 0.5, 0.025},
                   Case{1.0, 2, 0.2}, Case{-1, 1, 0}}) {
        engine::G::setTimeScale(c.timeScale);
        seen.clear();
        h.step(c.raw);
        EXPECT_DOUBLE_EQ(engine::G::elapsed(), c.expected) << c.raw << " × " << c.timeScale;
        // Stops the test here if a hook did not run, since the loop below indexes four entries.
        ASSERT_EQ(seen.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(seen[size_t(i)].first, i);
            EXPECT_DOUBLE_EQ(seen[size_t(i)].second, c.expected);
        }
    }
    for (auto id : ids) {
        engine::removeHook(id);
    }
}

} // namespace
