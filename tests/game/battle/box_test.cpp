#include "engine/fx/bar.hpp"
#include "engine/fx/timer.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/image.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/collision.hpp"
#include "engine/text/text.hpp"
#include "engine/util/props.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/gameplay/Spadebullet.hpp"
#include "game/overlays/GameOverBattle.hpp"
#include "tests/game/battle/battle_fixture.hpp"

#include <cmath>

namespace {

using battle_test::BoxTest;
using battle_test::soundsPlayed;
using engine::Key;
using engine::collision::pixelPerfectCheck;

// An image with an opaque disc of `radius` in the middle of a transparent square.
engine::Image disc(int size, double radius, uint32_t argb = 0xFFFFFFFF) {
    engine::Image image(size, size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) <= radius) {
                image.setPixel32(x, y, argb);
            }
        }
    }
    return image;
}

// A projectile that stays where it is put, drawn as a solid square.
std::shared_ptr<Spadebullet> still(double x, double y, int size = 4, uint32_t argb = 0xFFFFFFFF) {
    auto bullet = std::make_shared<Spadebullet>(x, y, "none");
    bullet->loadGraphic(engine::Image(size, size, argb), false, 0, 0, true);
    bullet->scale = {1, 1};
    return bullet;
}

class Box : public BoxTest {
protected:
    // Enters the mode and lets the heart and box settle.
    void enter() {
        session->getfake();
        runUntil(seconds + 1.05);
    }
    // The heart becomes a disc of radius 6 in a 24 × 24 frame, with its two animations.
    void discHeart() {
        auto& heart = *session->ball;
        heart.loadGraphic(disc(24, 6), false, 0, 0, true);
        heart.animation().add("orb volley", {0});
        heart.animation().add("ouch", {0});
        heart.animation().play("orb volley");
    }
    double centreX() const { return (1280 - session->ball->width) / 2; }
    double centreY() const { return (720 - session->ball->height) / 2; }
};

TEST_F(Box, EnteringBuildsTheArenaAndFliesTheHeartIn) {
    const auto& heart = session->ball;
    EXPECT_EQ(heart->x, centreX() - 405);
    EXPECT_EQ(heart->y, centreY() + 220);
    EXPECT_FALSE(session->members().end() !=
                 std::find(session->members().begin(), session->members().end(), heart));

    session->getfake();
    EXPECT_TRUE(session->fakemode);
    EXPECT_FALSE(session->realfakemode);
    ASSERT_TRUE(session->box && session->boxblack && session->bigbox && session->b);
    EXPECT_EQ(session->hp->text(), "100 / 100");
    // On the box camera, back to front: backdrop, its trail, frame, heart, big frame.
    const auto& m = session->members();
    auto at = [&](const auto& p) { return std::find(m.begin(), m.end(), p) - m.begin(); };
    EXPECT_LT(at(session->boxblack), at(session->box));
    EXPECT_LT(at(session->box), at(heart));
    EXPECT_LT(at(heart), at(session->bigbox));
    EXPECT_EQ(session->b->scale, (engine::Point{3, 3}));

    runUntil(1.05);
    EXPECT_NEAR(heart->x, centreX(), 1e-9);
    EXPECT_NEAR(heart->y, centreY(), 1e-9);
    EXPECT_NEAR(session->box->y, (720 - session->box->height) / 2, 1e-9);
    EXPECT_NEAR(session->box->angle, 360, 1e-9);
    // The second stage started the first wave.
    ASSERT_TRUE(session->fallingHearts);
    EXPECT_EQ(session->fallingHearts->length(), 4);
    runUntil(2.0);
    EXPECT_NEAR(session->battlebar->y, 605, 1e-9);
    EXPECT_NEAR(session->hp->y, 573, 1e-9);
    EXPECT_NEAR(session->hpbarBattle->y, 610, 1e-9);
    EXPECT_NEAR(session->b->alpha(), 0.5, 1e-9);
    // The HP bar reads the box HP, also by name.
    auto bar = std::dynamic_pointer_cast<engine::Bar>(session->hpbarBattle);
    ASSERT_TRUE(bar);
    engine::props::set(static_cast<PlayState&>(*session), "healthBattle", 40.0);
    frame();
    EXPECT_EQ(bar->percent(), 40);
    // Re-adding fills the slots the frames left: the draw order stays.
    EXPECT_LT(at(session->boxblack), at(session->box));
    EXPECT_LT(at(session->box), at(heart));
}

TEST_F(Box, TheScoreHudSlidesAwayAndTheBoxBarIsRedBehindCyan) {
    // The score HUD the session's setup would have built.
    session->iconP1 = std::make_shared<HealthIcon>("hero", true);
    session->iconP2 = std::make_shared<HealthIcon>("rival", false);
    session->healthBar = std::make_shared<engine::Bar>(100, 600);
    session->healthBarBG = std::make_shared<engine::Sprite>(96, 596);
    session->scoreTxt = std::make_shared<engine::Text>(400, 650, 0, "Score: 0", 20);
    session->tobrenEngineWatermark = std::make_shared<engine::Text>(4, 650, 0, "Skirmish", 16);
    const std::vector<std::shared_ptr<engine::Sprite>> hud = {
        session->iconP1,      session->iconP2,  session->healthBar,
        session->healthBarBG, session->scoreTxt};
    std::vector<double> startX;
    for (const auto& piece : hud) {
        session->add(piece);
        startX.push_back(piece->x);
    }

    session->getfake();
    EXPECT_EQ(session->tobrenEngineWatermark->alpha(), 0);
    runUntil(0.75);
    for (size_t i = 0; i < hud.size(); ++i) {
        EXPECT_GT(hud[i]->x, startX[i] + 100) << i << ": on its way out";
        EXPECT_LT(hud[i]->x, startX[i] + 900) << i;
    }
    runUntil(1.55);
    // Off to the right; the icons keep following the bar.
    for (size_t i = 2; i < hud.size(); ++i) {
        EXPECT_NEAR(hud[i]->x, startX[i] + 1000, 1e-9) << i;
    }
    EXPECT_GE(session->iconP1->x, 1000);
    EXPECT_GE(session->iconP2->x, 1000);

    // The box HP bar: dark red where it is empty, cyan where it is filled.
    auto bar = std::dynamic_pointer_cast<engine::Bar>(session->hpbarBattle);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->pixels());
    EXPECT_EQ(bar->pixels()->getPixel32(0, 0), 0xFF800000u);
    session->healthBattle = 100;
    runUntil(2.1);
    bool cyanFill = false;
    for (const auto& draw : game->renderer().drawsOn(session->camBattle.get())) {
        cyanFill = cyanFill || draw.textureKey == "solid:150x15:FF00FFFF";
    }
    EXPECT_TRUE(cyanFill);
}

TEST_F(Box, HeldKeysMoveTheHeartOneAxisAtATime) {
    press(Key::X); // before the mode: ignored
    frame();
    release(Key::X);
    frame();
    EXPECT_EQ(session->xnumber, 0);
    enter();
    const auto& heart = *session->ball;
    struct Case {
        const char* what;
        std::vector<int> keys;
        double dx, dy;
    };
    const std::vector<Case> cases{
        {"left and right cancel", {Key::LEFT, Key::RIGHT}, 0, 0},
        {"A and D cancel", {Key::A, Key::D}, 0, 0},
        {"up and down cancel", {Key::UP, Key::S}, 0, 0},
        {"up and left together", {Key::UP, Key::LEFT}, -1.7, -1.7},
        {"W and D", {Key::W, Key::D}, 1.7, -1.7},
        {"down", {Key::DOWN}, 0, 1.7},
    };
    for (const Case& c : cases) {
        double x = heart.x, y = heart.y;
        for (int key : c.keys) {
            press(key);
        }
        frame();
        EXPECT_NEAR(heart.x - x, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(heart.y - y, c.dy, 1e-9) << c.what;
        for (int key : c.keys) {
            release(key);
        }
        frame();
    }

    // X halves the step; a second X restores it.
    for (double step : {0.85, 1.7}) {
        press(Key::X);
        frame();
        release(Key::X);
        frame();
        double x = heart.x;
        press(Key::RIGHT);
        frame();
        release(Key::RIGHT);
        EXPECT_NEAR(heart.x - x, step, 1e-9);
        frame();
    }
}

TEST_F(Box, AWallUndoesTheWholeStep) {
    enter();
    discHeart();
    const auto& heart = *session->ball;
    press(Key::LEFT);
    double last = heart.x;
    int stuckFor = 0;
    for (int i = 0; i < 400 && stuckFor < 5; ++i) {
        frame();
        ASSERT_FALSE(pixelPerfectCheck(*session->box, heart)) << i;
        ASSERT_FALSE(pixelPerfectCheck(*session->bigbox, heart)) << i;
        stuckFor = heart.x == last ? stuckFor + 1 : 0;
        last = heart.x;
    }
    ASSERT_EQ(stuckFor, 5) << "the heart never reached the wall";
    EXPECT_LT(heart.x, centreX() - 50);
    // One more step would have touched the wall, so none was taken: no sliding up to it.
    auto probe = std::make_shared<engine::Sprite>(heart.x - 1.7, heart.y);
    probe->loadGraphic(disc(24, 6), false, 0, 0, true);
    EXPECT_TRUE(pixelPerfectCheck(*session->box, *probe) ||
                pixelPerfectCheck(*session->bigbox, *probe));
    // The other axis still moves along the wall.
    double y = heart.y;
    press(Key::UP);
    frame();
    EXPECT_NEAR(heart.y, y - 1.7, 1e-9);
    EXPECT_EQ(heart.x, last);
}

TEST_F(Box, OnlyOpaquePixelsOfAProjectileHurtTheHeart) {
    enter();
    discHeart();
    session->realfakemode = true;
    const auto& heart = *session->ball;
    // In the corner of the heart's frame, outside its disc: no hit.
    auto bullet = still(heart.x, heart.y);
    session->spadebullet->add(bullet);
    frame();
    EXPECT_EQ(session->healthBattle, 100);
    EXPECT_TRUE(session->canhurt);
    // Onto the disc.
    bullet->x = heart.x + 10;
    bullet->y = heart.y + 10;
    frame();
    EXPECT_EQ(session->healthBattle, 90);
    EXPECT_EQ(heart.animation().name(), "ouch");
    EXPECT_EQ(soundsPlayed("hurt"), 1);
    EXPECT_EQ(PlayState::hero->animation().name(), "hit");
}

TEST_F(Box, LightsHurtOnlyWhereFullyOpaque) {
    enter();
    discHeart();
    session->realfakemode = true;
    const auto& heart = *session->ball;
    auto faint = still(heart.x + 8, heart.y + 8, 8, 0xFEFFFFFF);
    session->slight->add(faint);
    frame();
    EXPECT_EQ(session->healthBattle, 100);
    faint->kill();
    session->scythelight->add(still(heart.x + 8, heart.y + 8, 8));
    frame();
    EXPECT_EQ(session->healthBattle, 90);
}

TEST_F(Box, TheHeartIsImmuneUntilItsVolleyPlaysAgain) {
    enter();
    discHeart();
    const auto& heart = *session->ball;
    session->spadebullet->add(still(heart.x + 10, heart.y + 10));
    // Before the first launch nothing hurts.
    runUntil(seconds + 0.5);
    EXPECT_EQ(session->healthBattle, 100);
    EXPECT_FALSE(session->canhurt);

    session->realfakemode = true;
    frame();
    EXPECT_EQ(session->healthBattle, 90);
    const double hitAt = seconds;
    // Touching all the while: the next hit waits for the 1.8 s timer.
    runUntil(hitAt + 1.79);
    EXPECT_EQ(session->healthBattle, 90);
    runUntil(hitAt + 1.82);
    EXPECT_EQ(session->healthBattle, 80);
    // Eight more hits empty the box and the counter shows it.
    for (int i = 0; i < 8; ++i) {
        const double hp = session->healthBattle;
        while (session->healthBattle == hp && seconds < 30) {
            frame();
        }
    }
    // The counter is written before the hits of a frame: the next frame, which finds the box
    // empty, shows 0.
    EXPECT_EQ(session->healthBattle, 0);
    EXPECT_EQ(session->hp->text(), "10 / 100");
    frame();
    EXPECT_EQ(session->hp->text(), "0 / 100");
}

TEST_F(Box, OnlyTheBigScytheHurtsItsMirrorNever) {
    enter();
    discHeart();
    session->realfakemode = true;
    // No wave of its own in the way: only the two big scythes, each a solid square.
    engine::Timer::globalManager().clear();
    session->bigscythe();
    engine::Tween::globalManager().clear();
    session->getem = true;
    const auto& heart = *session->ball;
    auto onTheHeart = [&](engine::Sprite& scythe) {
        scythe.loadGraphic(engine::Image(40, 40, 0xFFFFFFFF), false, 0, 0, true);
        scythe.x = heart.x + heart.width / 2 - 20;
        scythe.y = heart.y + heart.height / 2 - 20;
    };
    auto away = [](engine::Sprite& scythe) { scythe.x = -5000; };

    onTheHeart(*session->bladef);
    away(*session->blade);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(session->healthBattle, 100) << "the mirror never hurts";
    EXPECT_TRUE(session->canhurt);

    onTheHeart(*session->blade);
    const double angle = session->blade->angle;
    frame();
    EXPECT_EQ(session->healthBattle, 90);
    EXPECT_EQ(soundsPlayed("hurt"), 1);
    // Both spin while they sweep: the scythe one way, its mirror the other.
    EXPECT_NEAR(session->blade->angle, angle + 3, 1e-9);

    session->getem = false;
    session->blade->angle = 0;
    frame();
    EXPECT_EQ(session->blade->angle, 0) << "no spin before the sweep";
}

TEST_F(Box, TwoProjectilesInOneFrameCostTwenty) {
    enter();
    discHeart();
    session->realfakemode = true;
    const auto& heart = *session->ball;
    session->spadebullet->add(still(heart.x + 10, heart.y + 10));
    session->heartbull->add(still(heart.x + 11, heart.y + 11));
    frame();
    EXPECT_EQ(session->healthBattle, 80);
    frame();
    EXPECT_EQ(session->healthBattle, 80);
}

TEST_F(Box, ArrowsHurtOnlyWhileTheyAreOn) {
    enter();
    discHeart();
    session->realfakemode = true;
    const auto& heart = *session->ball;
    session->arrowattack = std::make_shared<PlayState::SpriteGroup>();
    session->arrowattack->add(still(heart.x + 10, heart.y + 10));
    frame();
    EXPECT_EQ(session->healthBattle, 100);
    session->canarrow = true;
    frame();
    EXPECT_EQ(session->healthBattle, 90);
}

class BoxDeath : public Box {
protected:
    // Two projectiles on the heart with 10 HP left: both hit in the same frame.
    void lastHits() {
        enter();
        discHeart();
        session->scythetime();
        session->realfakemode = true;
        session->healthBattle = 10;
        const auto& heart = *session->ball;
        session->spadebullet->add(still(heart.x + 10, heart.y + 10));
        session->scythebullet->add(still(heart.x + 11, heart.y + 11));
        PlayState::storydeaths = 0;
        frame();
        ASSERT_EQ(session->healthBattle, -10);
    }
};

TEST_F(BoxDeath, AnEmptyBoxTakesTheDeathPathOnce) {
    engine::G::save().data().set("InstantRespawn", true);
    lastHits();
    EXPECT_EQ(PlayState::storydeaths, 0);
    // The next frame finds the box empty.
    frame();
    EXPECT_EQ(PlayState::storydeaths, 1);
    EXPECT_TRUE(PlayState::hero->stunned);
    EXPECT_TRUE(session->paused);
    EXPECT_FALSE(session->persistentUpdate);
    ASSERT_TRUE(session->scythetimer);
    EXPECT_FALSE(session->scythetimer->active);
    // The song starts again: the session is replaced, once.
    auto before = game->game().state();
    frame();
    EXPECT_NE(game->game().state(), before);
    EXPECT_FALSE(game->state<battle_test::BoxSession>());
}

TEST_F(BoxDeath, TheBattleGameOverOpensOnceAndTheSessionStops) {
    lastHits();
    frame();
    ASSERT_TRUE(std::dynamic_pointer_cast<GameOverBattle>(session->subState()));
    const auto overlay = session->subState();
    const double hp = session->healthBattle;
    const double heartX = session->ball->x;
    press(Key::LEFT);
    runUntil(seconds + 2);
    // Nothing of the session moves any more and the death is not taken again.
    EXPECT_EQ(PlayState::storydeaths, 1);
    EXPECT_EQ(session->subState(), overlay);
    EXPECT_EQ(session->healthBattle, hp);
    EXPECT_EQ(session->ball->x, heartX);
}

TEST_F(BoxDeath, AnEmptyHealthBarAtTheSameTimeCountsOnce) {
    engine::G::save().data().set("InstantRespawn", true);
    lastHits();
    session->health = 0;
    frame();
    EXPECT_EQ(PlayState::storydeaths, 1);
}

} // namespace
