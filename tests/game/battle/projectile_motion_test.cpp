/*
 * Moves the battle projectiles through their updates and compares position, angle, speed cap,
 * sound and lifetime with values worked out from formulas. Tests of plain motion call
 * update(kFrame) on the object itself, while tests that depend on timers or tweens add it to
 * state() and advance with frames(). Where an amount is drawn at random, the test seeds a second
 * generator from the stream's current seed before the object draws, then draws in the same order.
 * Several tests collect their steps in a MotionRows, which writes its table when the test body
 * ends.
 */
#include "engine/util/props.hpp"
#include "engine/util/random.hpp"
#include "game/gameplay/Arrowattack.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/Heartbullet.hpp"
#include "game/gameplay/Heartlol.hpp"
#include "game/gameplay/Light.hpp"
#include "game/gameplay/Scythebomb.hpp"
#include "game/gameplay/Scythebullet.hpp"
#include "game/gameplay/Scythelight.hpp"
#include "game/gameplay/Spadebomb.hpp"
#include "game/gameplay/Spadebullet.hpp"
#include "game/gameplay/TNT.hpp"
#include "game/gameplay/TNTfall.hpp"
#include "tests/game/battle/battle_fixture.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using battle_test::BattleTest;
using battle_test::soundsPlayed;

// Frames whose sums stay exact.
constexpr double kSixteenth = 1.0 / 16;

// "(x, y) a°" rows after n updates, for the motion table written beside the test output.
struct MotionRows {
    std::ostringstream text;
    void add(const std::string& kind, int n, const engine::Sprite& s) {
        // The stream keeps its default six significant digits, so the table is a rounded view and
        // the exact comparisons are left to the assertions.
        text << "| " << kind << " | " << n << " | " << s.x << " | " << s.y << " | " << s.angle
             << " |\n";
    }
    // Writing from the destructor keeps the rows gathered so far even when an ASSERT leaves the
    // test early. current_test_info() is null outside a running test, so a MotionRows must live
    // inside a test body. The file name depends on the test name alone, so a second one in the
    // same test would overwrite the first.
    ~MotionRows() {
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream out(std::string(ZESTREL_TEST_OUTPUT_DIR) + "/motion-" + test + ".md");
        out << "| kind | updates | x | y | angle |\n|---|---|---|---|---|\n" << text.str();
    }
};

TEST_F(BattleTest, SpadebulletsFlyFourPixelsInTheirDirection) {
    struct Case {
        const char* kind;
        double dx, dy, angle;
    };
    // From "a" to "h" the direction turns by 45° with y pointing down. Diagonals move 4 px on both
    // axes, about 5.7 px in all, and the unlisted kind "z" stays where it is.
    const std::vector<Case> cases{{"a", 4, 0, 0},    {"b", 4, 4, 45},   {"c", 0, 4, 90},
                                  {"d", -4, 4, 135}, {"e", -4, 0, 180}, {"f", -4, -4, 225},
                                  {"g", 0, -4, 270}, {"h", 4, -4, 315}, {"z", 0, 0, 0}};
    MotionRows rows;
    for (const Case& c : cases) {
        Spadebullet bullet(100, 200, c.kind);
        // The constructor leaves the angle at 0 and the first update sets it, so a "b" goes from
        // 0° to 45° there.
        EXPECT_EQ(bullet.angle, 0) << c.kind << " before its first update";
        for (int n = 1; n <= 3; ++n) {
            bullet.update(kFrame);
            EXPECT_EQ(bullet.x, 100 + n * c.dx) << c.kind << " after " << n;
            EXPECT_EQ(bullet.y, 200 + n * c.dy) << c.kind << " after " << n;
            EXPECT_EQ(bullet.angle, c.angle) << c.kind << " after " << n;
            rows.add(std::string("Spadebullet \"") + c.kind + "\"", n, bullet);
        }
    }
    // A missing kind falls back to "a" and would fly right, unlike an unknown one such as "z",
    // which stands still.
    EXPECT_EQ(Spadebullet(0, 0, std::nullopt).kind, "a");
}

TEST_F(BattleTest, OnlyTheFirstSpadeOfABurstSounds) {
    // The bullets are built back to back with no update in between, and the eight together count
    // as one play.
    for (const char* kind : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        Spadebullet bullet(0, 0, kind);
    }
    EXPECT_EQ(soundsPlayed("bomb"), 1);
}

TEST_F(BattleTest, ScythebombsRollThreePixelsTowardsTheMiddle) {
    MotionRows rows;
    // With no kind the bomb rolls like "right", and "up" does not roll at all. From -30, three
    // updates take "left" to -21 and "right" to -39.
    for (auto [kind, dx] : std::vector<std::pair<std::optional<std::string>, double>>{
             {"left", 3}, {"right", -3}, {"up", 0}, {std::nullopt, -3}}) {
        Scythebomb bomb(-30, 180, kind);
        for (int n = 1; n <= 3; ++n) {
            bomb.update(kFrame);
            EXPECT_EQ(bomb.x, -30 + n * dx) << kind.value_or("(none)");
            EXPECT_EQ(bomb.y, 180);
            rows.add("Scythebomb \"" + kind.value_or("(default)") + "\"", n, bomb);
        }
    }
}

TEST_F(BattleTest, SpadebombsRiseTwoToFourPixelsADrawnAmount) {
    // The seed has to be read before the bomb exists. The two generators then stay in step as long
    // as the bomb makes one draw per update and none in its constructor.
    engine::Random expected(engine::Random::uniformStream().currentSeed());
    Spadebomb bomb(950, 750);
    MotionRows rows;
    double y = 750;
    for (int n = 1; n <= 5; ++n) {
        bomb.update(kFrame);
        double step = y - bomb.y;
        EXPECT_GE(step, 2);
        EXPECT_LT(step, 4);
        // A draw of 0.25 gives a rise of 2 + 2 * 0.25 = 2.5 px. The tolerance is there because
        // step is the difference of two rounded positions.
        EXPECT_NEAR(step, 2 + 2 * expected.real(), 1e-9);
        y = bomb.y;
        EXPECT_EQ(bomb.x, 950);
        rows.add("Spadebomb", n, bomb);
    }
    EXPECT_EQ(bomb.scale, (engine::Point{3, 3}));
}

TEST_F(BattleTest, HeartbulletsFallFromRestUnderAWholeNumberPull) {
    // The pull is random, so the range and the whole-number rule are tried on 200 hearts; ASSERT
    // stops at the first bad one.
    for (int i = 0; i < 200; ++i) {
        Heartbullet heart(0, 0);
        ASSERT_GE(heart.acceleration.y, 120);
        ASSERT_LE(heart.acceleration.y, 160);
        ASSERT_EQ(heart.acceleration.y, std::floor(heart.acceleration.y));
    }
    Heartbullet heart(60, -200);
    EXPECT_EQ(heart.velocity, (engine::Point{0, 0}));
    MotionRows rows;
    // The drawn pull is read back from the heart, since the expected path depends on it.
    const double a = heart.acceleration.y;
    for (int n = 1; n <= 120; ++n) {
        heart.update(kFrame);
        // Constant pull from rest: y = a·t²/2 exactly under the symmetric step.
        double t = n * kFrame;
        // With a = 120, the 120th update is at t = 1 s and the heart has fallen 60 px, to y =
        // -140.
        EXPECT_NEAR(heart.y, -200 + a * t * t / 2, 1e-9) << n;
        if (n <= 3 || n == 120) {
            rows.add("Heartbullet (a = " + std::to_string(int(a)) + ")", n, heart);
        }
    }
    EXPECT_EQ(heart.x, 60);
}

TEST_F(BattleTest, ScythelightsDropAndTurnInTheirColumn) {
    struct Case {
        std::optional<std::string> kind;
        double x;
    };
    // Columns are 128 px apart, so "ten" stands at 9 * 128 = 1152. An unknown or missing kind
    // takes the first column.
    const std::vector<Case> cases{{"one", 0},    {"two", 128},  {"five", 512},
                                  {"ten", 1152}, {"eleven", 0}, {std::nullopt, 0}};
    MotionRows rows;
    for (const Case& c : cases) {
        Scythelight light(c.kind);
        EXPECT_EQ(light.x, c.x) << c.kind.value_or("(none)");
        EXPECT_EQ(light.y, -267);
        // After 33 updates y is -267 + 264 = -3 and after 34 it is 5, so 34 is the smallest count
        // that brings it past 0.
        for (int n = 1; n <= 34; ++n) {
            light.update(kFrame);
            EXPECT_EQ(light.y, -267 + 8 * n);
            EXPECT_EQ(light.angle, 10 * n);
            if (c.kind == "ten" && (n <= 3 || n == 34)) {
                rows.add("Scythelight \"ten\"", n, light);
            }
        }
        // From the 34th update it has entered the screen.
        EXPECT_GT(light.y, 0);
    }
}

TEST_F(BattleTest, ScythebulletsAreShotAtTheTargetsMidpointAsItStood) {
    auto target = std::make_shared<engine::Object>(640, 360, 24, 24); // midpoint (652, 372)
    Scythebullet bullet(100, 180, target);
    EXPECT_EQ(soundsPlayed("bomb"), 1);
    // The shot is aimed from the bullet's origin point, not from its top-left corner, so the
    // origin is added to the starting position.
    const double ox = 100 + bullet.origin.x, oy = 180 + bullet.origin.y;
    const double a = std::atan2(372 - oy, 652 - ox);
    EXPECT_NEAR(bullet.acceleration.x, 900 * std::cos(a), 1e-9);
    EXPECT_NEAR(bullet.acceleration.y, 900 * std::sin(a), 1e-9);
    // The cap is a size per axis, hence the absolute values. Both axes share the ratio 950 to 900,
    // so they reach their caps together after about 1.06 s and the path stays straight.
    EXPECT_NEAR(bullet.maxVelocity.x, 950 * std::abs(std::cos(a)), 1e-9);
    EXPECT_NEAR(bullet.maxVelocity.y, 950 * std::abs(std::sin(a)), 1e-9);
    // The target moving later does not steer it.
    target->x = 0;
    MotionRows rows;
    for (int n = 1; n <= 3; ++n) {
        bullet.update(kFrame);
        double t = n * kFrame;
        // This formula holds just until the cap is reached, and three updates are far inside that
        // time.
        EXPECT_NEAR(bullet.x, 100 + 900 * std::cos(a) * t * t / 2, 1e-9);
        EXPECT_NEAR(bullet.y, 180 + 900 * std::sin(a) * t * t / 2, 1e-9);
        EXPECT_EQ(bullet.angle, 5 * n);
        rows.add("Scythebullet", n, bullet);
    }
    // Capped: after 2 s it flies at 950 px/s along the same line.
    for (int n = 4; n <= 240; ++n) {
        bullet.update(kFrame);
    }
    EXPECT_NEAR(std::hypot(bullet.velocity.x, bullet.velocity.y), 950, 1e-6);
}

TEST_F(BattleTest, HeartlolLaunchesOnceWhenItShowsFrameNineteen) {
    auto target = std::make_shared<engine::Object>(640, 360, 24, 24);
    auto heart = std::make_shared<Heartlol>(1000, 100, target);
    EXPECT_EQ(soundsPlayed("bomb"), 1);
    EXPECT_EQ(heart->scale, (engine::Point{2, 2}));
    MotionRows rows;
    int launchedAt = -1;
    int firstNineteen = -1;
    for (int n = 1; n <= 200; ++n) {
        // Read before update(), because the launch depends on the frame shown when the update
        // begins.
        bool showedNineteen = heart->animation().frameIndex() == Heartlol::kLaunchFrame;
        if (showedNineteen && firstNineteen < 0) {
            firstNineteen = n;
        }
        // Here go is true while the heart waits and turns false at the launch. In Arrowattack it
        // is the other way round: go turns true when the arrow starts moving.
        bool wasWaiting = heart->go;
        heart->update(kFrame);
        EXPECT_EQ(heart->angle, n);
        if (wasWaiting && !heart->go) {
            EXPECT_TRUE(showedNineteen) << n;
            // Still -1 at this point unless the heart had launched before, so a second launch
            // would fail here.
            EXPECT_EQ(launchedAt, -1);
            launchedAt = n;
        }
        if (n <= 2 || n == launchedAt || n == launchedAt + 1) {
            rows.add("Heartlol", n, *heart);
        }
    }
    // 19 frames at 24 fps, five updates each at 120 fps: about the 96th update starts on
    // frame 19, and that is the one that launches.
    EXPECT_EQ(launchedAt, firstNineteen);
    EXPECT_GE(launchedAt, 95);
    EXPECT_LE(launchedAt, 97);
    ASSERT_FALSE(heart->go);
    // The starting position can be used for the aim because the heart does not move until it
    // launches.
    const double ox = 1000 + heart->origin.x, oy = 100 + heart->origin.y;
    const double a = std::atan2(372 - oy, 652 - ox);
    EXPECT_NEAR(heart->acceleration.x, 600 * std::cos(a), 1e-9);
    EXPECT_NEAR(heart->acceleration.y, 600 * std::sin(a), 1e-9);
    EXPECT_NEAR(heart->maxVelocity.x, 700 * std::abs(std::cos(a)), 1e-9);
}

TEST_F(BattleTest, LightNarrowsAndDestroysItselfEvenWhenRemoved) {
    auto light = Light::create(300, -100);
    EXPECT_EQ(soundsPlayed("scythe_burst"), 1);
    EXPECT_EQ(light->scale, (engine::Point{1, 10}));
    state().add(light);
    state().remove(light); // the owner dropped it; its own timer still ends it
    // From here the test holds no pointer to the first light, and the frames below run past the
    // end of its timer.
    light.reset();
    auto watched = Light::create(500, -100);
    state().add(watched);
    // 1/16 s frames: the tween ends in the 7th (0.4375 s) and so does the 0.41 s timer.
    frames(4, kSixteenth);
    EXPECT_GT(watched->scale.x, 0.001);
    EXPECT_LT(watched->scale.x, 1);
    // Six frames make 0.375 s, short of the 0.41 s timer, so the light must still exist and have
    // some width left.
    frames(2, kSixteenth);
    EXPECT_FALSE(watched->destroyed());
    EXPECT_GT(watched->scale.x, 0.001);
    frames(1, kSixteenth);
    EXPECT_TRUE(watched->destroyed());
    EXPECT_LT(watched->scale.x, 0.01);
    EXPECT_EQ(watched->scale.y, 10);
    EXPECT_EQ(watched->x, 500);
}

TEST_F(BattleTest, ArrowsWaitThenDash) {
    auto left = Arrowattack::create(-200, 0, "left");
    auto right = Arrowattack::create(200, 0, "right");
    // An unknown kind waits, sounds and sets go like the others, but has no direction to move in.
    auto still = Arrowattack::create(50, 0, "sideways");
    EXPECT_TRUE(left->flipX);
    EXPECT_FALSE(right->flipX);
    EXPECT_FALSE(still->flipX);
    for (const auto& arrow : {left, right, still}) {
        state().add(arrow);
    }
    // Nine frames stay within the wait and the tenth ends it, so its length lies between 0.5625 s
    // and 0.625 s.
    frames(9, kSixteenth); // 0.5625 s
    EXPECT_FALSE(left->go);
    EXPECT_EQ(left->x, -200);
    EXPECT_EQ(right->x, 200);
    EXPECT_EQ(soundsPlayed("arrow_whoosh"), 0);
    frames(1, kSixteenth); // 0.625 s: the wait ends before this frame's update
    EXPECT_TRUE(left->go);
    EXPECT_EQ(soundsPlayed("arrow_whoosh"), 3);
    MotionRows rows;
    for (int n = 1; n <= 3; ++n) {
        // The frame that ended the wait has already moved the arrows by 8 px, so n = 1 is checked
        // before another frame runs.
        EXPECT_EQ(left->x, -200 + 8 * n);
        EXPECT_EQ(right->x, 200 - 8 * n);
        rows.add("Arrowattack \"left\" (after the wait)", n, *left);
        frames(1, kSixteenth);
    }
    EXPECT_TRUE(still->go);
    EXPECT_EQ(still->x, 50);
}

TEST_F(BattleTest, ArrowImagesComeFromBothRollsInOrder) {
    // The variant from the gameplay rolls, then the colour from the uniform stream.
    engine::Random variants(engine::G::random().currentSeed());
    // Both seeds are read before the first pickImage(), which draws from the two streams; reading
    // them later would leave the copies behind.
    engine::Random colours(engine::Random::uniformStream().currentSeed());
    const char* names[] = {"red", "pink", "green", "blue"};
    for (int i = 0; i < 16; ++i) {
        std::string variant = variants.real(0, 100) < 50 ? "1" : "2";
        // A draw of 0.6 gives floor(2.4) = 2, "green". Draws stay below 1, which keeps the index
        // at 3 or less.
        std::string colour = names[int(std::floor(4 * colours.real()))];
        EXPECT_EQ(Arrowattack::pickImage(), "bullets/arrow/" + colour + variant);
    }
}

TEST_F(BattleTest, ThrownTntArcsLandsOnItsLineAndEnds) {
    auto tnt = TNT::create(-45, 100);
    state().add(tnt);
    EXPECT_EQ(tnt->velocity, (engine::Point{640, -800}));
    MotionRows rows;
    bool landed = false;
    double lastX = tnt->x;
    // The fuse lasts 3.5 s, or 420 frames, so the loop stops one frame short and the TNT must be
    // alive throughout.
    for (int frame = 0; frame < 419; ++frame) {
        frames(1);
        ASSERT_LE(tnt->y, 590) << frame;
        // The pull itself grows by 100 with each frame, also after the landing.
        EXPECT_EQ(tnt->acceleration.y, 100 * (frame + 1));
        if (landed) {
            // No sideways motion once it has reached the line.
            EXPECT_EQ(tnt->x, lastX) << frame;
        }
        // Exact equality works because the TNT is set onto the line when it would pass it.
        if (tnt->y == 590) {
            landed = true;
            EXPECT_EQ(tnt->velocity.x, 0);
        }
        lastX = tnt->x;
        if (frame < 3) {
            rows.add("TNT", frame + 1, *tnt);
        }
        ASSERT_TRUE(tnt->alive) << frame;
    }
    EXPECT_TRUE(landed);
    frames(2); // 3.5 s
    EXPECT_FALSE(tnt->alive);
}

TEST_F(BattleTest, DroppedTntStopsOnItsOwnLine) {
    // The two start at opposite ends of the range, so that the probes pull them inwards and a
    // value outside it still shows.
    double lowest = 600, highest = 550;
    for (int i = 0; i < 100; ++i) {
        auto probe = TNTfall::create(0, 0);
        lowest = std::min(lowest, probe->landingY);
        highest = std::max(highest, probe->landingY);
    }
    EXPECT_GE(lowest, 550);
    EXPECT_LT(highest, 600);
    auto tnt = TNTfall::create(500, -600);
    // The landing line can also be read by name, under "int", and must be the same number.
    EXPECT_DOUBLE_EQ(engine::props::get(*tnt, "int").toFloat(), tnt->landingY);
    state().add(tnt);
    EXPECT_EQ(tnt->velocity, (engine::Point{0, 0}));
    MotionRows rows;
    for (int frame = 1; frame <= 300; ++frame) {
        frames(1);
        ASSERT_LE(tnt->y, tnt->landingY);
        EXPECT_EQ(tnt->acceleration.y, 200 * frame);
        if (frame <= 3) {
            rows.add("TNTfall", frame, *tnt);
        }
    }
    EXPECT_EQ(tnt->y, tnt->landingY);
    EXPECT_EQ(tnt->x, 500);
    EXPECT_TRUE(tnt->alive);
    // 300 + 61 frames is one more than the 360 that make 3 s, which leaves room for rounding in
    // the timer.
    frames(61); // past 3 s
    EXPECT_FALSE(tnt->alive);
}

TEST_F(BattleTest, TheTokenStandsFlippedPlayingItsVolley) {
    BattleToken token;
    EXPECT_EQ(token.x, 0);
    EXPECT_EQ(token.y, 0);
    EXPECT_TRUE(token.flipX);
    // Nothing here starts an animation, so the constructor must have done it.
    EXPECT_EQ(token.animation().name(), "orb volley");
    EXPECT_TRUE(token.animation().exists("ouch"));
    EXPECT_GT(token.numFrames(), 0);
}

TEST_F(BattleTest, TheTokenLoadsFromItsFileWhenNotPreloaded) {
    // Must be set before the token is built: the token is never updated here, so its frames have
    // to be loaded by the constructor.
    engine::G::save().data().set("cacheImages", true);
    BattleToken token(10, 20);
    EXPECT_GT(token.numFrames(), 0);
    EXPECT_EQ(token.animation().name(), "orb volley");
}

} // namespace
