/*
 * Runs the TNT attack from session->tnt() to the explosion and checks the outcome with and without
 * a shield. Times count from the throw: its animation is over by 0.4 s, the TNT appears by 0.43 s
 * and the result is read at 3.95 s. In between, presses of space are counted until the shield goes
 * up, and it protects if its "def" animation has finished by the explosion. The last test skips
 * the throw and calls checkhero() on a TNT prepared by hand.
 */
#include "engine/fx/flicker.hpp"
#include "engine/gfx/image.hpp"
#include "engine/input/keys.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Character.hpp"
#include "game/gameplay/TNT.hpp"
#include "game/gameplay/TNTfall.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace {

using battle_test::BoxTest;
using battle_test::soundsPlayed;

// A sprite with one animation of four frames, not looped.
std::shared_ptr<engine::Sprite> animated(std::initializer_list<const char*> names, double fps) {
    auto sprite = std::make_shared<engine::Sprite>(0, 0);
    // An image of 32 by 8 cut into cells of 8 by 8 gives the four frames used below. At 24 fps
    // they last about 0.17 s.
    sprite->loadGraphic(engine::Image(32, 8, 0xFFFFFFFF), true, 8, 8, true);
    for (const char* name : names) {
        sprite->animation().add(name, {0, 1, 2, 3}, fps, false);
    }
    // Hidden at first, so a test can tell when the session shows the sprite.
    sprite->setAlpha(0);
    return sprite;
}

class Tnt : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        PlayState::rival = std::make_shared<Character>(30, 100, "quorvane");
        session->qortnt = animated({"tnt"}, 24);
        session->heroShield = animated({"def", "damn"}, 24);
        session->boom = animated({"ka"}, 24);
        session->tntLabel = std::make_shared<engine::Text>(0, 0, 0, "SPAM SPACE", 20);
        session->tntLabel->setAlpha(0);
        // The list needs a single element type, so the text is cast to its base class.
        for (const auto& sprite : {session->qortnt, session->heroShield, session->boom,
                                   std::static_pointer_cast<engine::Sprite>(session->tntLabel)}) {
            session->add(sprite);
        }
        // The explosion empties the health bar; the death itself is not watched here.
        session->cannotDie = true;
        // Set to true so that the throw visibly takes pausing away and the explosion gives it
        // back.
        session->canPause = true;
    }
    void TearDown() override {
        // rival is static and would outlive this test's session, so it is cleared here.
        PlayState::rival.reset();
        BoxTest::TearDown();
    }
    // A tap takes two frames, one with the key down and one with it up, so that the next press
    // counts as new. Four taps take about 0.07 s.
    void tapSpace(int times) {
        for (int i = 0; i < times; ++i) {
            press(engine::Key::SPACE);
            frame();
            release(engine::Key::SPACE);
            frame();
        }
    }
};

TEST_F(Tnt, AnUnshieldedThrowEmptiesTheHealthBar) {
    const double start = seconds;
    session->tnt();
    EXPECT_FALSE(session->canPause);
    EXPECT_EQ(PlayState::rival->alpha(), 0);
    EXPECT_EQ(session->qortnt->alpha(), 1);
    EXPECT_EQ(session->qortnt->animation().name(), "tnt");
    EXPECT_TRUE(session->tnttime && session->checkqor);
    ASSERT_TRUE(session->tntthing);
    runUntil(start + 0.4);
    EXPECT_EQ(session->tntthing->length(), 0);
    // The throw animation ended: the opponent is back.
    EXPECT_FALSE(session->checkqor);
    EXPECT_EQ(PlayState::rival->alpha(), 1);
    EXPECT_EQ(session->qortnt->alpha(), 0);

    runUntil(start + 0.43);
    ASSERT_EQ(session->tntthing->length(), 1);
    auto tnt = session->tntthing->members()[0];
    EXPECT_EQ(soundsPlayed("fuse"), 1);
    EXPECT_TRUE(engine::Flicker::isFlickering(session->tntLabel.get()));
    // The prompt rides 100 px above the flying TNT.
    runUntil(start + 1.5);
    EXPECT_EQ(session->tntLabel->x, tnt->x);
    EXPECT_EQ(session->tntLabel->y, tnt->y - 100);
    EXPECT_FALSE(session->canPause);
    // Its 3 s blink ends hidden, whatever the player does.
    runUntil(start + 3.5);
    EXPECT_FALSE(session->tntLabel->visible);
    EXPECT_EQ(session->health, 1);

    runUntil(start + 3.95);
    EXPECT_FALSE(tnt->alive);
    EXPECT_TRUE(session->canPause);
    EXPECT_EQ(session->boom->x, tnt->x - 110);
    EXPECT_EQ(session->boom->y, tnt->y - 50);
    EXPECT_EQ(session->boom->alpha(), 1);
    EXPECT_EQ(session->boom->animation().name(), "ka");
    // One of four sounds is picked, so the counts are added up and exactly one play is expected.
    EXPECT_EQ(soundsPlayed("explode1") + soundsPlayed("explode2") + soundsPlayed("explode3") +
                  soundsPlayed("explode4"),
              1);
    // The hit takes 2 from a health of 1.
    EXPECT_EQ(session->health, -1);
    runUntil(start + 6);
    // Without a shield the explosion stays on screen; after a blocked one it has faded by 5 s.
    EXPECT_EQ(session->boom->alpha(), 1);
}

TEST_F(Tnt, TheFourthPressRaisesTheShield) {
    const double start = seconds;
    session->tnt();
    runUntil(start + 0.5);
    tapSpace(3);
    EXPECT_EQ(session->taps, 3);
    EXPECT_TRUE(session->tnttime);
    EXPECT_EQ(session->heroShield->alpha(), 0);
    // This press finds taps at 3 and raises the shield, which clears the count before the press
    // itself is added.
    tapSpace(1);
    EXPECT_FALSE(session->tnttime);
    EXPECT_EQ(session->taps, 1); // counted after the shield went up
    EXPECT_EQ(PlayState::hero->alpha(), 0);
    EXPECT_EQ(session->heroShield->alpha(), 1);
    EXPECT_EQ(session->heroShield->animation().name(), "def");
    // Presses after the window closed are ignored.
    tapSpace(2);
    EXPECT_EQ(session->taps, 1);

    runUntil(start + 3.95);
    EXPECT_EQ(session->health, 1);
    EXPECT_TRUE(session->seentnt);
    EXPECT_EQ(PlayState::hero->alpha(), 1);
    EXPECT_EQ(session->heroShield->alpha(), 0);
    EXPECT_EQ(session->heroShield->animation().name(), "damn");
    EXPECT_EQ(session->tntLabel->alpha(), 0);
    EXPECT_EQ(session->boom->alpha(), 1);
    runUntil(start + 5);
    EXPECT_EQ(session->boom->alpha(), 0);

    // The next throw of the song starts from one counted press: three more raise the shield.
    session->tnt();
    runUntil(seconds + 0.5);
    // taps is still 1 from the last throw, so two presses bring it to 3 and the next one raises
    // the shield.
    tapSpace(2);
    EXPECT_TRUE(session->tnttime);
    tapSpace(1);
    EXPECT_FALSE(session->tnttime);
}

TEST_F(Tnt, AShieldStillRisingDoesNotProtect) {
    // Replaced before the throw, so that the slow "def" is the one played. Raised shortly after 3
    // s, it has less than a second until the explosion and cannot finish its four frames.
    session->heroShield = animated({"def", "damn"}, 1); // four seconds to raise
    const double start = seconds;
    session->tnt();
    runUntil(start + 3.0);
    tapSpace(4);
    EXPECT_EQ(session->heroShield->animation().name(), "def");
    runUntil(start + 3.95);
    EXPECT_EQ(session->health, -1);
    EXPECT_FALSE(session->seentnt);
}

TEST_F(Tnt, IronWillExplodesWhereItsFallingTntLies) {
    // The song name makes checkhero() take the TNT from tntthing2 instead of tntthing.
    session->songLowercase = "iron-will";
    session->tntthing2 = std::make_shared<PlayState::SpriteGroup>();
    auto fallen = TNTfall::create(500, 575);
    // A killed TNT keeps its position, and the explosion is placed from that: 500 - 110 = 390 and
    // 575 - 50 = 525.
    fallen->kill();
    session->tntthing2->add(fallen);
    session->tntLabel->setAlpha(1);
    session->heroShield->setAlpha(1);
    session->heroShield->animation().play("def");
    runUntil(seconds + 0.5); // "def" has finished
    session->checkhero();
    EXPECT_EQ(session->boom->x, 390);
    EXPECT_EQ(session->boom->y, 525);
    EXPECT_TRUE(session->seentnt);
    // The prompt of that song stays.
    EXPECT_EQ(session->tntLabel->alpha(), 1);
}

} // namespace
