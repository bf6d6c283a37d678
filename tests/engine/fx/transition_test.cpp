/*
 * Plays in and out transitions around state switches in a headless game and checks when each one
 * opens, ends and gives way. Screen writes its create and update calls to a shared journal, which
 * lets the tests read off the order of events within a frame. The transition is found as the
 * substate of the current state. Durations are given as multiples of kFrame so that a test can
 * step to an exact point of the run. The defaults and skip flags are static members of State, so
 * the fixture puts them back after each test.
 */
#include "engine/fx/transition.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::State;
using engine::Transition;
using engine::TransitionData;
using engine::TransitionType;
using fxtest::kFrame;

// The duration is in seconds; direction {1, 1} makes the tiles start from the top-left corner.
std::shared_ptr<TransitionData> tiles(double duration) {
    auto d = std::make_shared<TransitionData>();
    d->type = TransitionType::TILES;
    d->color = engine::Color::BLACK;
    d->duration = duration;
    d->direction = {1, 1};
    return d;
}

// Shared by every Screen, so SetUp empties it and tests clear it again before the stretch they
// want to look at.
std::vector<std::string> journal;

// Logs before handing update on to State, so the entry shows that the state was updated at all. In
// the initialiser the parameter hides the field, so name(std::move(name)) moves the argument into
// the member.
class Screen : public State {
public:
    explicit Screen(std::string name, std::shared_ptr<TransitionData> in = nullptr,
                    std::shared_ptr<TransitionData> out = nullptr)
        : State(std::move(in), std::move(out)), name(std::move(name)) {}
    void create() override { journal.push_back(name + ".create"); }
    void update(double elapsed) override {
        journal.push_back(name + ".update");
        State::update(elapsed);
    }
    std::string name;
};

class TransitionTest : public fxtest::FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        journal.clear();
    }
    void TearDown() override {
        State::defaultTransIn = nullptr;
        State::defaultTransOut = nullptr;
        State::skipNextTransIn = false;
        State::skipNextTransOut = false;
        FxTest::TearDown();
    }
    // Null when no substate is open or when it is not a Transition, since the cast passes null
    // through.
    std::shared_ptr<Transition> transition() {
        return std::dynamic_pointer_cast<Transition>(game->game().state()->subState());
    }
};

TEST_F(TransitionTest, StatesTakeTheDefaultsCurrentAtConstruction) {
    auto before = std::make_shared<Screen>("a");
    State::defaultTransIn = tiles(1);
    State::defaultTransOut = tiles(2);
    auto after = std::make_shared<Screen>("b");
    // Only the in transition is given, so the null out argument falls back to the default of 2.
    auto own = std::make_shared<Screen>("c", tiles(3));
    // Clearing the default now must not touch states already built, which hold their own pointers.
    State::defaultTransIn = nullptr;
    EXPECT_EQ(before->transIn, nullptr);
    EXPECT_EQ(after->transIn->duration, 1);
    EXPECT_EQ(after->transOut->duration, 2);
    EXPECT_EQ(own->transIn->duration, 3);
    EXPECT_EQ(own->transOut->duration, 2);
}

TEST_F(TransitionTest, TheInTransitionOpensAfterCreateAndClosesItself) {
    engine::G::switchState(std::make_shared<Screen>("b", tiles(4 * kFrame)));
    step();
    // The state's first update runs before the transition opens on top of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "b.update"}));
    auto t = transition();
    ASSERT_TRUE(t);
    EXPECT_EQ(engine::G::cameras().list().back(), t->camera());
    journal.clear();
    step(4);
    // The state does not update under it (persistentUpdate is false).
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(t->finished());
    // One more frame takes away the transition together with its camera, and the state updates
    // again within that same frame.
    step();
    EXPECT_FALSE(transition());
    EXPECT_EQ(engine::G::cameras().list().size(), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"b.update"});
}

TEST_F(TransitionTest, ASwitchWaitsForTheOutTransition) {
    engine::G::switchState(std::make_shared<Screen>("a", nullptr, tiles(8 * kFrame)));
    step();
    journal.clear();
    engine::G::switchState(std::make_shared<Screen>("b"));
    step();
    auto t = transition();
    ASSERT_TRUE(t);
    // The opening frame counts as progress, so 1 + 6 = 7 of the 8 frames have passed and a is
    // still the current state.
    step(6);
    EXPECT_EQ(game->state<Screen>()->name, "a");
    // Another request meanwhile replaces the target without a second transition.
    engine::G::switchState(std::make_shared<Screen>("c"));
    step(); // the transition ends in this frame...
    EXPECT_TRUE(t->finished());
    EXPECT_EQ(game->state<Screen>()->name, "a");
    step(); // ...and the switch follows at the start of the next
    EXPECT_EQ(game->state<Screen>()->name, "c");
    EXPECT_EQ(journal.back(), "c.update");
}

TEST_F(TransitionTest, TilesCoverTheScreenAtTheEndOfAnOutTransition) {
    engine::G::switchState(std::make_shared<Screen>("a", nullptr, tiles(4 * kFrame)));
    step();
    engine::G::switchState(std::make_shared<Screen>("b"));
    step(); // opened after a's update, a quarter through already
    auto t = transition();
    ASSERT_TRUE(t);
    // Counts visible tiles grown to at least the given scale. A member that is not a Sprite casts
    // to null and adds 0.
    auto count = [&](double minScale) {
        int n = 0;
        for (const auto& m : t->members()) {
            auto tile = std::dynamic_pointer_cast<engine::Sprite>(m);
            n += tile && tile->visible && tile->scale.x >= minScale;
        }
        return n;
    };
    int all = int(t->members().size());
    // 1280 / 32 = 40 columns and 720 / 32 = 22.5, so 23 rows; one spare of each gives 41 × 24 =
    // 984.
    EXPECT_GE(all, 41 * 24); // 32-pixel cells over 1280 × 720 with a spare row and column
    // Along (1, 1): the top-left tiles have started, the bottom-right ones not yet.
    EXPECT_GT(count(0.01), 0);
    EXPECT_LT(count(0.01), all);
    // Three frames on top of the opening one complete the four-frame run.
    step(3);
    // The tile is a diamond with clear corners, so it must reach scale 2 before it fills its
    // 32-pixel cell: at a corner 16 + 16 = 32, twice the half-width.
    EXPECT_EQ(count(2), all);
    // Every tile is drawn, black, on the transition's camera.
    auto draws = game->renderer().drawsOn(t->camera().get());
    EXPECT_EQ(int(draws.size()), all);
    EXPECT_EQ(draws.front().color.redMultiplier, 0);
}

TEST_F(TransitionTest, SkipFlagsAreUsedOnce) {
    State::skipNextTransIn = true;
    engine::G::switchState(std::make_shared<Screen>("a", tiles(1), tiles(1)));
    step();
    EXPECT_FALSE(transition());
    EXPECT_FALSE(State::skipNextTransIn);
    // State a carries a one-second out transition, so without this flag a single step would not
    // reach b.
    State::skipNextTransOut = true;
    engine::G::switchState(std::make_shared<Screen>("b", tiles(1)));
    step();
    EXPECT_EQ(game->state<Screen>()->name, "b");
    EXPECT_FALSE(State::skipNextTransOut);
    EXPECT_TRUE(transition()); // b's own in transition still plays
}

TEST_F(TransitionTest, AFadeAndNoneType) {
    auto fade = std::make_shared<TransitionData>();
    fade->type = TransitionType::FADE;
    fade->duration = 2 * kFrame;
    fade->color = 0xFF102030;
    engine::G::switchState(std::make_shared<Screen>("a", fade));
    step();
    auto t = transition();
    ASSERT_TRUE(t);
    auto draws = game->renderer().drawsOn(t->camera().get());
    ASSERT_EQ(draws.size(), 1u);
    // One of the two frames has passed: 1 − 1/2 = 0.5.
    EXPECT_DOUBLE_EQ(draws[0].alpha, 0.5); // fading away

    auto none = std::make_shared<TransitionData>();
    none->type = TransitionType::NONE;
    engine::G::switchState(std::make_shared<Screen>("b", none, none));
    step();
    EXPECT_FALSE(transition());
    // The state being left has an out transition of type NONE, which must not hold up the switch:
    // one step is enough.
    engine::G::switchState(std::make_shared<Screen>("c"));
    step();
    EXPECT_EQ(game->state<Screen>()->name, "c");
}

TEST_F(TransitionTest, TheDiamondTileIsKeptAcrossSwitches) {
    auto diamond = Transition::defaultTileGraphic();
    EXPECT_TRUE(diamond->persist);
    EXPECT_EQ(diamond->width(), 32);
    EXPECT_EQ(diamond->bitmap()->getPixel32(16, 16), 0xFFFFFFFFu);
    EXPECT_EQ(diamond->bitmap()->getPixel32(0, 0), 0u);
    engine::G::switchState(std::make_shared<Screen>("a"));
    step();
    // Compares pointers: the same graphic object survives, not an equal one drawn anew.
    EXPECT_EQ(Transition::defaultTileGraphic(), diamond);
}

} // namespace
