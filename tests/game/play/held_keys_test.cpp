// The frame's held-key pass: holding sustains, gamepad presses with one charge per press, bot
// play over a whole chart, the player's return to idle and the receptor looks.
#include "play_fixture.hpp"

#include "engine/input/gamepad_button.hpp"
#include "game/modcharts/ModchartState.hpp"

namespace {

using play_test::PlayTest;

int aliveCount(PlayState& s) {
    int n = 0;
    s.notes->forEachAlive([&](const std::shared_ptr<Note>&) { n++; });
    return n;
}

TEST_F(PlayTest, HoldingALaneHitsItsSustainPieces) {
    start();
    auto head = queue(1000, 0, true, 450);
    spawnAll();
    frameAt(1000);
    frameAt(1000);
    press(0);
    ASSERT_FALSE(head->alive) << "the press hit the head";
    inject({engine::scripted::keyDown(engine::Key::LEFT)});
    for (double t = 1000; t <= 1500; t += 1000.0 / 60) {
        frameAt(t);
    }
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(aliveCount(*session), 0);
    // Three pieces recorded as hit (length -1), after the head.
    ASSERT_EQ(session->saveNotes.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(session->saveNotes[i][1], -1);
    }
    EXPECT_EQ(session->totalPlayed, 1) << "pieces do not count in the accuracy";
}

TEST_F(PlayTest, ReleasedSustainPiecesFadeWithoutCost) {
    start();
    queue(1000, 0, true, 450);
    spawnAll();
    frameAt(1000);
    frameAt(1000);
    press(0);
    for (double t = 1000; t <= 1800; t += 1000.0 / 60) {
        frameAt(t);
    }
    // The first unheld piece past the window fades the rest of the chain. The head left the
    // playfield when it was hit, so nothing counts it as hit and no miss is added.
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(session->health, 1.04);
    EXPECT_EQ(aliveCount(*session), 0);
}

TEST_F(PlayTest, GamepadPressChargesAtMostOnePerLane) {
    KeyBinds::gamepad = true;
    save().set("ghost", false);
    start();
    inject({engine::scripted::gamepadAdded(0)});
    frameAt(900);
    live(1000, 0);
    frameAt(1000);
    frameAt(1000);
    // Left hits its note; down has none and is a single miss.
    inject({engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_LEFT),
            engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_DOWN)});
    frameAt(1000);
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_NEAR(session->health, 1 + 0.04, 1e-12) << "a gamepad miss costs no health";

    // With nothing hittable at all, each pressed lane is charged once.
    inject({engine::scripted::buttonUp(0, engine::GamepadButton::DPAD_LEFT),
            engine::scripted::buttonUp(0, engine::GamepadButton::DPAD_DOWN)});
    frameAt(1000);
    inject({engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_UP)});
    frameAt(1000);
    EXPECT_EQ(PlayState::misses, 2);
}

TEST_F(PlayTest, BotPlayHitsEveryNote) {
    PlayStateChangeables::botPlay = true;
    start();
    session->songStarted = true;
    int plain = 0;
    for (int i = 0; i < 32; ++i) {
        const bool player = i % 3 != 2;
        queue(1000 + 150.0 * i, i % 4, player, i % 5 == 0 ? 300 : 0);
        plain += player;
    }
    for (double t = -500; t <= 7000; t += 1000.0 / 60) {
        frameAt(t);
    }
    EXPECT_TRUE(session->unspawnNotes.empty());
    EXPECT_EQ(aliveCount(*session), 0);
    EXPECT_EQ(PlayState::sicks, plain);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(session->totalPlayed, plain);
    EXPECT_DOUBLE_EQ(session->accuracy, 100);
    EXPECT_EQ(session->combo, plain);
    // Bot hits are recorded like the player's own.
    EXPECT_EQ(std::count(session->saveJudge.begin(), session->saveJudge.end(), "sick"),
              std::ptrdiff_t(session->saveJudge.size()));
}

TEST_F(PlayTest, ScriptHearsRealKeysInBotPlay) {
    PlayStateChangeables::botPlay = true;
    start();
    PlayState::luaModchart = ModchartState::fromSource(
        "heard = {}\n"
        "function keyPressed(key) table.insert(heard, 'keyPressed') end\n"
        "function keyReleased(key) table.insert(heard, 'keyReleased') end\n");
    live(5000, 0);
    inject({engine::scripted::keyDown(engine::Key::LEFT)});
    frameAt(1000);
    inject({engine::scripted::keyUp(engine::Key::LEFT)});
    frameAt(1000);
    const auto heard = PlayState::luaModchart->getVar("heard", "");
    EXPECT_EQ(heard, engine::Value::list({"keyPressed", "keyReleased"}));
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(aliveCount(*session), 1);
}

TEST_F(PlayTest, HeroReturnsToIdleOnlyFromAFinishedSing) {
    start();
    auto& hero = *PlayState::hero;
    hero.playAnim("singLEFT", true);
    hero.holdTimer = 1;
    frameAt(1000);
    EXPECT_EQ(hero.animation().name(), "singLEFT") << "not before frame 10";
    hero.animation().finish();
    hero.holdTimer = 1;
    frameAt(1000);
    EXPECT_EQ(hero.animation().name(), "idle");
}

TEST_F(PlayTest, ReceptorsShowTheHeldLanes) {
    start();
    press(1);
    frameAt(1000);
    EXPECT_EQ(PlayState::playerStrums->members()[1]->animation().name(), "pressed");
    EXPECT_EQ(PlayState::playerStrums->members()[0]->animation().name(), "static");
    release(1);
    frameAt(1000);
    EXPECT_EQ(PlayState::playerStrums->members()[1]->animation().name(), "static");

    session->fakemode = true;
    press(2);
    frameAt(1000);
    EXPECT_EQ(PlayState::playerStrums->members()[2]->animation().name(), "static")
        << "never pressed in the battle box";
}

} // namespace
