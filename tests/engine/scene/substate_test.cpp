/*
 * Checks when sub-states opened on a state are created, updated, drawn, closed and destroyed.
 * Recording wraps either kind of state and writes each call to a journal, which the tests compare
 * with the expected order for one frame. Opening and closing are requests that the parent carries
 * out when it is next updated, so tests step the game before they look at the result. The last two
 * tests check input resets and the background fill instead of the journal.
 */
#include "engine/app/hooks.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zestrel::test::HeadlessGame;

// Lives in this file's unnamed namespace, so it is separate from the journal of the same name in
// the state switch tests.
std::vector<std::string> journal;

// One recorder for both State and SubState. The overrides for update, draw and destroy log before
// they call the base, so an entry comes ahead of anything the base call sets off.
template <typename Base> class Recording : public Base {
public:
    explicit Recording(std::string name) : name(std::move(name)) {}
    void create() override { journal.push_back(name + ".create"); }
    void update(double elapsed) override {
        journal.push_back(name + ".update");
        if (onUpdate) {
            // Callbacks in these tests set onUpdate to nullptr while they run. Calling a copy
            // keeps the lambda and its captures alive until it returns.
            auto fn = onUpdate;
            fn();
        }
        Base::update(elapsed);
    }
    void draw() override {
        journal.push_back(name + ".draw");
        Base::draw();
    }
    void destroy() override {
        journal.push_back(name + ".destroy");
        Base::destroy();
    }
    std::string name;
    std::function<void()> onUpdate;
};
using RecState = Recording<engine::State>;
using RecSub = Recording<engine::SubState>;

TEST(SubState, OpenedDuringUpdateIsCreatedAndUpdatedInTheSameFrame) {
    HeadlessGame h([] { return std::make_shared<RecState>("state"); });
    auto state = h.state<RecState>();
    auto sub = std::make_shared<RecSub>("sub");
    state->onUpdate = [&] {
        state->openSubState(sub);
        // Clears itself so that the sub-state is requested once and not again in later frames.
        state->onUpdate = nullptr;
    };
    journal.clear();
    h.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"state.update", "sub.create", "sub.update",
                                                 "state.draw", "sub.draw"}));
    EXPECT_EQ(state->subState(), sub);
    EXPECT_EQ(sub->parentState(), state.get());
}

TEST(SubState, PersistenceFlagsChooseWhatUpdatesAndDraws) {
    struct Case {
        bool persistentUpdate, persistentDraw;
        std::vector<std::string> frame;
    };
    // The first flag decides whether "state.update" appears and the second whether "state.draw"
    // does. The sub-state updates and draws in all four rows.
    const std::vector<Case> cases{
        {false, true, {"sub.update", "state.draw", "sub.draw"}},
        {true, true, {"state.update", "sub.update", "state.draw", "sub.draw"}},
        {false, false, {"sub.update", "sub.draw"}},
        {true, false, {"state.update", "sub.update", "sub.draw"}},
    };
    for (const auto& c : cases) {
        HeadlessGame h([] { return std::make_shared<RecState>("state"); });
        auto state = h.state<RecState>();
        state->persistentUpdate = c.persistentUpdate;
        state->persistentDraw = c.persistentDraw;
        state->openSubState(std::make_shared<RecSub>("sub"));
        // This frame opens the sub-state and logs its creation. The journal is then cleared, so
        // the next step shows a settled frame.
        h.step();
        journal.clear();
        h.step();
        EXPECT_EQ(journal, c.frame) << c.persistentUpdate << c.persistentDraw;
    }
}

TEST(SubState, CloseAndOpenInOneFrameLeaveTheNewOneOpen) {
    HeadlessGame h([] { return std::make_shared<RecState>("state"); });
    auto state = h.state<RecState>();
    auto first = std::make_shared<RecSub>("first");
    state->openSubState(first);
    h.step();
    auto second = std::make_shared<RecSub>("second");
    first->onUpdate = [&] {
        // Both requests come from inside the update of the sub-state being closed. The close must
        // take away only "first" and leave the later open request standing.
        first->close();
        state->openSubState(second);
        first->onUpdate = nullptr;
    };
    journal.clear();
    h.step(); // first's update asks; the change happens in the next frame's state tryUpdate
    journal.clear();
    h.step();
    EXPECT_EQ(state->subState(), second);
    // The old sub-state is destroyed before the new one is created. "state.update" is missing
    // because the state stays paused through the exchange.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.destroy", "second.create", "second.update",
                                                 "state.draw", "second.draw"}));
}

TEST(SubState, StackedSubStatesUpdateInnermostLast) {
    HeadlessGame h([] { return std::make_shared<RecState>("state"); });
    auto state = h.state<RecState>();
    auto outer = std::make_shared<RecSub>("outer");
    auto inner = std::make_shared<RecSub>("inner");
    // Without this flag "outer" would pause once "inner" opens, and "outer.update" would be
    // missing below. The state itself keeps the default and stays paused.
    outer->persistentUpdate = true;
    state->openSubState(outer);
    h.step();
    outer->openSubState(inner);
    journal.clear();
    h.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer.update", "inner.create", "inner.update",
                                                 "state.draw", "outer.draw", "inner.draw"}));
    // Closing the state destroys the stack.
    journal.clear();
    // The replacement is a plain State that journals nothing, so the list holds just the teardown,
    // from the outermost to the innermost.
    engine::G::switchState(std::make_shared<engine::State>());
    h.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"state.destroy", "outer.destroy", "inner.destroy"}));
}

TEST(SubState, OpeningOverAPausedStateResetsInputEdges) {
    HeadlessGame h([] { return std::make_shared<RecState>("state"); });
    int resets = 0;
    auto id = engine::addInputResetHook([&] { ++resets; });
    auto state = h.state<RecState>();
    state->openSubState(std::make_shared<RecSub>("paused"));
    h.step();
    // The state does not update beneath this sub-state, so opening it counts as a pause and resets
    // input once.
    EXPECT_EQ(resets, 1);
    // From here the state keeps updating under its sub-state, so opening the next one must leave
    // the count at 1.
    state->persistentUpdate = true;
    state->openSubState(std::make_shared<RecSub>("overlay"));
    h.step();
    EXPECT_EQ(resets, 1);
    // The hook refers to the local counter, so it must not stay registered after the test.
    engine::removeHook(id);
}

TEST(SubState, BackgroundColourFillsItsCameraBeforeItsMembers) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    // Black with an alpha byte of 0x99, which is 153 of 255, so the fill is expected to be drawn
    // at 0.6.
    auto sub = std::make_shared<engine::SubState>(0x99000000);
    auto sprite = std::make_shared<engine::Sprite>(10, 10);
    sprite->makeGraphic(4, 4, 0xFFFF0000);
    sub->add(sprite);
    h.game().state()->openSubState(sub);
    h.step();
    auto draws = h.cameraDraws();
    // Exactly one fill and one sprite. A different count stops the test before the entries are
    // indexed.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].frameName, "fill");
    EXPECT_NEAR(draws[0].alpha, 0x99 / 255.0, 1e-9);
    EXPECT_EQ(draws[1].textureKey, sprite->graphic()->key());
}

} // namespace
