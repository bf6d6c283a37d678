#include "engine/fx/trail.hpp"
#include "engine/util/props.hpp"
#include "game/gameplay/Heartbullet.hpp"
#include "game/gameplay/Scythebomb.hpp"
#include "game/gameplay/Scythelight.hpp"
#include "tests/game/battle/battle_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using battle_test::BoxTest;
using battle_test::Schedule;

// A few frames: a timer goes off in the first frame at or past its time, and each timer started
// from another timer's callback first counts in the next frame.
constexpr double kSlack = 5.0 / 120;

class Waves : public BoxTest {
protected:
    // The carrier and projectile groups as the first wave makes them, without its timers.
    void groupsOnly() {
        for (PlayState::SpriteGroupPtr* group :
             {&session->fallingHearts, &session->heartbull, &session->spadebomb,
              &session->spadebullet, &session->scythebomb, &session->scythebullet,
              &session->scythelight, &session->slight}) {
            *group = std::make_shared<PlayState::SpriteGroup>();
            session->add(*group);
            group->get()->setCamera(session->camBattle);
        }
    }
    void watchAll() {
        for (auto [name, group] : std::vector<std::pair<std::string, PlayState::SpriteGroupPtr*>>{
                 {"fallingHearts", &session->fallingHearts},
                 {"heartbull", &session->heartbull},
                 {"spadebomb", &session->spadebomb},
                 {"spadebullet", &session->spadebullet},
                 {"scythebomb", &session->scythebomb},
                 {"scythebullet", &session->scythebullet},
                 {"scythelight", &session->scythelight},
                 {"slight", &session->slight}}) {
            schedule.watch(name, [group] { return size(*group); });
        }
    }
    void run(double until) {
        runUntil(until, [this] { schedule.sample(seconds); });
    }
    // The times at which a group grew, relative to `start`.
    std::vector<double> growth(const std::string& group, double start = 0) {
        std::vector<double> times;
        for (auto [t, change] : schedule.events(group)) {
            if (change > 0) {
                times.push_back(t - start);
            }
        }
        return times;
    }
    std::vector<int> changes(const std::string& group) {
        std::vector<int> sizes;
        for (auto [t, change] : schedule.events(group)) {
            sizes.push_back(change);
        }
        return sizes;
    }
    static void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                            const char* what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_GE(actual[i], expected[i] - 1e-9) << what << " #" << i;
            EXPECT_LE(actual[i], expected[i] + kSlack) << what << " #" << i;
        }
    }
    static std::vector<double> ticks(double first, double period, int count, double shift = 0) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            times.push_back(first + period * i + shift);
        }
        return times;
    }

    // The box mode without its own waves: only the heart and the arena.
    void enterQuietly() {
        session->fakemode = true;
        session->ball->screenCenter();
        frame();
    }

    Schedule schedule;
};

TEST_F(Waves, HeartsThenSpadesThenScythes) {
    watchAll();
    session->getfake();
    // The heart may be hit; the schedule is what is watched here.
    session->healthBattle = 1e9;
    bool armedEarly = false;
    // Up to the first launch nothing can hurt.
    runUntil(2.9, [&] {
        schedule.sample(seconds);
        armedEarly = armedEarly || session->realfakemode;
    });
    EXPECT_FALSE(armedEarly);

    // A heart is retired in the frame after its homing heart appears, moved once.
    std::vector<double> beforeX;
    for (const auto& heart : session->fallingHearts->members()) {
        beforeX.push_back(heart->x);
    }
    run(4.4);
    EXPECT_TRUE(session->realfakemode);
    for (size_t i = 0; i < beforeX.size(); ++i) {
        EXPECT_EQ(session->fallingHearts->members()[i]->x, beforeX[i] - 10000);
        EXPECT_LT(session->fallingHearts->members()[i]->y, -9000);
    }
    run(45);
    schedule.write();

    // bulletTime 1 s after entering: four falling hearts, each launched 2 to 3.3 s later.
    expectTimes(growth("fallingHearts"), {1.0}, "falling hearts");
    EXPECT_EQ(changes("fallingHearts"), std::vector<int>{4});
    auto launches = growth("heartbull");
    EXPECT_EQ(size(session->heartbull), 4);
    for (double t : launches) {
        EXPECT_GE(t, 3.0);
        EXPECT_LE(t, 4.3 + kSlack);
    }
    // Ten volleys of 3 or 4 spade bombs every 1.5 s from 4.5 s after bulletTime.
    expectTimes(growth("spadebomb"), ticks(5.5, 1.5, 10), "spade volleys");
    int bombs = 0, threes = 0;
    for (int change : changes("spadebomb")) {
        EXPECT_TRUE(change == 3 || change == 4) << change;
        threes += change == 3;
        bombs += change;
    }
    EXPECT_GT(threes, 0);
    EXPECT_LT(threes, 10);
    // Every burst releases eight spades; a bomb that rose off the top first releases none.
    for (int change : changes("spadebullet")) {
        EXPECT_EQ(change % 8, 0) << change;
    }
    EXPECT_GT(size(session->spadebullet), 0);
    EXPECT_LE(size(session->spadebullet), 8 * bombs);

    // The scythe wave 20 s after bulletTime: three bombs a second for 15 s, each releasing one
    // scythe 0.5 s later.
    expectTimes(growth("scythebomb"), ticks(22, 1, 15), "scythe ticks");
    EXPECT_EQ(changes("scythebomb"), std::vector<int>(15, 3));
    EXPECT_EQ(size(session->scythebullet), 45);
    expectTimes(growth("scythebullet"), ticks(22.5, 1, 15), "scythe bullets");
    std::set<std::pair<double, std::string>> kinds;
    for (const auto& bomb : session->scythebomb->members()) {
        auto scythe = std::static_pointer_cast<Scythebomb>(bomb);
        kinds.insert({std::fmod(scythe->y + 20000 * 10, 10000), scythe->kind});
        EXPECT_LE(bomb->y, -9460);
    }
    // The lanes' places modulo the retirements: both lanes from both sides.
    EXPECT_EQ(kinds.size(), 4u);

    // The big scythes: made at 15.5 s, risen at 17.5 s, sweeping from 19 s.
    ASSERT_TRUE(session->made && session->getem);
    EXPECT_EQ(session->blade->alpha(), 1);
    EXPECT_NEAR(session->bladef->alpha(), 0.4, 1e-9);
    EXPECT_NEAR(session->blade2->alpha(), 0.4, 1e-9);
    EXPECT_NEAR(session->blade2f->alpha(), 0.4, 1e-9);
    int red = 0, trails = 0;
    for (const auto& member : session->members()) {
        if (auto trail = std::dynamic_pointer_cast<engine::Trail>(member)) {
            if (trail->trailLength() == 15) {
                ++trails;
                bool isRed = trail->color() == engine::Color(0xFFFF0000);
                red += isRed;
                EXPECT_EQ(isRed, trail->target() == session->blade);
            }
        }
    }
    EXPECT_EQ(trails, 4);
    EXPECT_EQ(red, 1);
}

TEST_F(Waves, BigScythesRiseThenSweepWithoutEnd) {
    enterQuietly();
    groupsOnly();
    const double start = seconds;
    session->scythetime();
    bool madeEarly = false;
    runUntil(start + 15.5 - kSlack, [&] { madeEarly = madeEarly || session->made; });
    EXPECT_FALSE(madeEarly);
    runUntil(start + 15.5 + kSlack);
    ASSERT_TRUE(session->made);
    const double restY = (720 - session->blade->height) / 2;
    const double leftX = (1280 - session->blade->width) / 2 - 380;
    const double rightX = leftX + 760;
    EXPECT_GT(session->blade->y, restY + 400); // still rising from below the screen
    EXPECT_EQ(session->blade->x, leftX);
    EXPECT_EQ(session->bladef->x, rightX);
    EXPECT_TRUE(session->blade->flipX);
    EXPECT_FALSE(session->bladef->flipX);
    // Risen (overshooting on the way) by 17.5 s, two full turns done.
    runUntil(start + 17.5 + kSlack);
    EXPECT_NEAR(session->blade->y, restY, 1e-6);
    EXPECT_NEAR(session->blade->angle, 360, 1e-6);
    runUntil(start + 19 - kSlack);
    EXPECT_FALSE(session->getem);
    EXPECT_EQ(session->blade->x, leftX);
    runUntil(start + 19 + kSlack);
    EXPECT_TRUE(session->getem);
    // Legs of 1.9 s: the two cross in the middle and swap sides, then come back, without end.
    const double sweepStart = seconds - kSlack / 2;
    for (int sweep = 0; sweep < 3; ++sweep) {
        runUntil(sweepStart + 3.8 * sweep + 0.95);
        EXPECT_NEAR(session->blade->x, leftX + 375, 40) << sweep;
        EXPECT_NEAR(session->bladef->x, rightX - 375, 40) << sweep;
        runUntil(sweepStart + 3.8 * sweep + 1.9 + 0.3);
        EXPECT_GT(session->blade->x, leftX + 600) << sweep;
        EXPECT_LT(session->bladef->x, rightX - 600) << sweep;
        runUntil(sweepStart + 3.8 * (sweep + 1) - 0.1);
        EXPECT_LT(session->blade->x, leftX + 60) << sweep;
    }
    // The companions take the scythes' place; the spin of 3° a frame comes after that copy.
    const double angle = session->blade->angle;
    frame();
    EXPECT_EQ(session->blade2->x, session->blade->x);
    EXPECT_EQ(session->blade2->y, session->blade->y);
    EXPECT_NEAR(session->blade->angle, angle + 3, 1e-9);
    EXPECT_EQ(session->blade2->angle, session->blade->angle - 3);
    EXPECT_EQ(session->blade2f->angle, session->bladef->angle + 3);
}

TEST_F(Waves, BombWavesRunSideBySide) {
    enterQuietly();
    groupsOnly();
    watchAll();
    const double start = seconds;
    // Reachable by name, as the song's events and scripts reach it.
    engine::props::call(static_cast<PlayState&>(*session), "battleBombTime");
    run(start + 20.5);
    schedule.write();
    expectTimes(growth("scythebomb", start), ticks(1, 1, 15), "bomb ticks");
    EXPECT_EQ(size(session->scythebomb), 15);
    EXPECT_EQ(size(session->scythebullet), 15);
    expectTimes(growth("scythebullet", start), ticks(1.5, 1, 15), "scythe bullets");
    expectTimes(growth("scythelight", start), ticks(1, 1, 18), "light ticks");
    EXPECT_EQ(size(session->scythelight), 18);
    // At 120 frames a second every column is on screen when its fuse burns down.
    expectTimes(growth("slight", start), ticks(2, 1, 18), "beams");
    std::set<double> columns;
    for (const auto& column : session->scythelight->members()) {
        EXPECT_EQ(std::fmod(column->x, 128), 0);
        EXPECT_GE(column->x, 0);
        EXPECT_LE(column->x, 1152);
        columns.insert(column->x);
        // Retired far above the screen, still falling.
        EXPECT_LT(column->y, -15000);
    }
    EXPECT_GT(columns.size(), 3u);
    // Beams destroy themselves 0.41 s after they appear.
    for (const auto& beam : session->slight->members()) {
        EXPECT_TRUE(beam->destroyed());
    }
}

TEST_F(Waves, SlowFramesLetColumnsFallShort) {
    enterQuietly();
    groupsOnly();
    session->battleBombTime();
    // 30 frames a second: a column falls 8 px a frame and needs 34 frames to enter the screen.
    for (double t = 0; t < 20; t += 1.0 / 30) {
        frame(1.0 / 30);
    }
    EXPECT_EQ(size(session->scythelight), 18);
    EXPECT_EQ(size(session->slight), 0);
    for (const auto& column : session->scythelight->members()) {
        EXPECT_LT(column->y, -19000);
    }
}

TEST_F(Waves, TheFinalAttackRunsThreeWavesAtOnce) {
    enterQuietly();
    groupsOnly();
    watchAll();
    const double start = seconds;
    session->funnynumber = 4;
    session->finalAttack();
    int hearts = 0;
    runUntil(start + 22, [&] {
        schedule.sample(seconds);
        // Each new heart enters on the right only.
        for (; hearts < size(session->fallingHearts); ++hearts) {
            const auto& heart = session->fallingHearts->members()[size_t(hearts)];
            EXPECT_GE(heart->x, 950);
            EXPECT_LE(heart->x, 1230);
            EXPECT_NEAR(heart->y, -200, 0.1);
        }
    });
    schedule.write();
    expectTimes(growth("spadebomb", start), ticks(2, 2, 9), "spade ticks");
    EXPECT_EQ(changes("spadebomb"), std::vector<int>(9, 2));
    EXPECT_EQ(session->funnynumber, 2);
    expectTimes(growth("fallingHearts", start), ticks(1.5, 1.5, 12), "heart ticks");
    EXPECT_EQ(size(session->fallingHearts), 12);
    EXPECT_EQ(size(session->heartbull), 12);
    for (const auto& heart : session->fallingHearts->members()) {
        EXPECT_LT(heart->y, -9000);
    }
    expectTimes(growth("scythebomb", start), ticks(2, 2, 9), "bomb ticks");
    EXPECT_EQ(size(session->scythebullet), 9);
    for (int change : changes("spadebullet")) {
        EXPECT_EQ(change % 8, 0);
    }
    EXPECT_LE(size(session->spadebullet), 144);
    // At 6, 12 and 18 s all three waves tick in the same frame.
    for (double t : {6.0, 12.0, 18.0}) {
        int together = 0;
        for (const char* group : {"spadebomb", "fallingHearts", "scythebomb"}) {
            for (double at : growth(group, start)) {
                together += std::abs(at - t) <= kSlack;
            }
        }
        EXPECT_EQ(together, 3) << t;
    }
}

TEST_F(Waves, EveryCarrierOfTheBattleIsKept) {
    session->getfake();
    session->healthBattle = 1e9;
    runUntil(40);
    session->battleBombTime();
    runUntil(62);
    session->finalAttack();
    runUntil(86);
    EXPECT_EQ(size(session->scythebomb), 69);
    EXPECT_EQ(size(session->fallingHearts), 16);
    EXPECT_EQ(size(session->scythelight), 18);
    // One projectile per carrier that burst on screen: spent carriers never burst again.
    EXPECT_EQ(size(session->heartbull), 16);
    EXPECT_EQ(size(session->scythebullet), 69);
    EXPECT_EQ(size(session->slight), 18);
    for (const auto& group :
         {session->scythebomb, session->fallingHearts, session->spadebomb, session->scythelight}) {
        for (const auto& carrier : group->members()) {
            EXPECT_TRUE(carrier->alive);
            EXPECT_LE(carrier->y, 0);
        }
    }
}

} // namespace
