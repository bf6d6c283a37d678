/*
 * Launches particles from pooled emitters and checks how many live, where they start, how their
 * values change and where they are drawn. The emitter() helper builds a pool and adds it to the
 * state, so step() updates and draws it like any other object. A particle launched in a frame is
 * also updated in that frame, which the expected ages and counts rely on. The last case compares
 * allocation counts for small and large pools.
 */
#include "engine/fx/emitter.hpp"
#include "engine/scene/camera.hpp"
#include "engine/util/random.hpp"
#include "tests/engine/fx/alloc_counter.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::Emitter;
using engine::EmitterMode;
using engine::Particle;
using fxtest::kFrame;

class EmitterTest : public fxtest::FxTest {
protected:
    // Here quantity is the size of the pool, not the number launched; start() decides that.
    std::shared_ptr<Emitter> emitter(int quantity, double x = 100, double y = 200) {
        auto e = std::make_shared<Emitter>(x, y);
        e->makeParticles(4, 4, engine::Color::WHITE, quantity);
        state()->add(e);
        return e;
    }
    // Dead particles stay in the group, so its length says nothing about how many are alive;
    // exists does.
    static int living(const Emitter& e) {
        int n = 0;
        for (const auto& p : e.members()) {
            n += p->exists;
        }
        return n;
    }
};

TEST_F(EmitterTest, ExplodeLaunchesTheWholePoolAtOnce) {
    auto e = emitter(500);
    // Ten seconds, so nothing dies in the single frame that is run.
    e->lifespan.set(10);
    e->start(true);
    step();
    EXPECT_EQ(living(*e), 500);
    EXPECT_EQ(e->length(), 500);
    auto limited = emitter(20);
    // Of the twenty in the pool, the third argument lets only five go.
    limited->start(true, 0.1, 5);
    step();
    EXPECT_EQ(living(*limited), 5);
}

TEST_F(EmitterTest, ContinuousLaunchesOnePerFrequencyUntilTheQuantity) {
    auto e = emitter(100);
    e->lifespan.set(100);
    e->start(false, kFrame / 4, 10); // four per frame
    step();
    EXPECT_EQ(living(*e), 3); // the timer must pass the frequency, not reach it
    // Two more frames have time for four launches each, which would make 3 + 4 + 4 = 11; the
    // quantity stops it at 10.
    step(2);
    EXPECT_EQ(living(*e), 10);
    EXPECT_FALSE(e->emitting);
    step(4);
    EXPECT_EQ(living(*e), 10);
}

TEST_F(EmitterTest, ParticlesDieAtTheEndOfTheirLifeAndAreRecycled) {
    auto e = emitter(8);
    // Particles from three frames are alive after a step, six in all, so a pool of eight always
    // has the two that the next frame needs.
    e->lifespan.set(4 * kFrame);
    std::set<const Particle*> pool;
    for (const auto& p : e->members()) {
        pool.insert(p.get());
    }
    e->start(false, kFrame / 2, 0); // two per frame, without end
    step(3);
    EXPECT_EQ(living(*e), 5); // launched in frames 1, 2, 3 (the first frame lacks one)
    step(10);
    // Launches keep coming from the same eight particles.
    EXPECT_EQ(e->length(), 8);
    // With the length still eight, finding each member in the original set shows that no particle
    // was replaced.
    for (const auto& p : e->members()) {
        EXPECT_TRUE(pool.count(p.get()));
    }
    // Two a frame, each killed by its fourth update (its age then reaches the lifespan).
    EXPECT_EQ(living(*e), 6);
}

TEST_F(EmitterTest, RangesAreDrawnAtLaunchAndLerpedOverTheLife) {
    auto e = emitter(1);
    e->lifespan.set(8 * kFrame);
    // The lower and upper bounds are equal at both ends, so the random draw has one possible
    // result and the values can be checked exactly.
    e->alpha.set(1, 1, 0, 0);
    e->scale.set(2, 2, 2, 2, 1, 1, 1, 1);
    e->color.set(0xFF000000, 0xFF000000, 0xFFFF0000, 0xFFFF0000);
    e->speed.set(0);
    e->start(true);
    step();
    // The reference stays good for the rest of the test because the pool keeps its particles after
    // they die.
    const Particle& p = *e->members()[0];
    // Launched and updated once in the same frame: an eighth of the way.
    EXPECT_DOUBLE_EQ(p.alpha(), 1 - 1.0 / 8);
    EXPECT_DOUBLE_EQ(p.scale.x, 2 - 1.0 / 8);
    EXPECT_EQ(engine::Color(p.color()).red(), 31); // 255 / 8 truncated
    // Changing the ranges now affects later launches only.
    e->alpha.set(0);
    // Four updates of eight have passed, so alpha is 1 − 4/8. It would differ if the particle read
    // the emitter's new range.
    step(3);
    EXPECT_DOUBLE_EQ(p.alpha(), 0.5);
    // The eighth update brings the age up to the lifespan, and that kills the particle.
    step(4);
    EXPECT_FALSE(p.exists);
}

TEST_F(EmitterTest, CircleLaunchUsesAngleAndSpeedSquareUsesTheVelocityRanges) {
    auto circle = emitter(200);
    circle->lifespan.set(100);
    // Angles are in degrees and y grows downwards, so −90 to 0 gives velocities with x ≥ 0 and y ≤
    // 0.
    circle->launchAngle.set(-90, 0); // up to the right
    circle->speed.set(20, 25);
    circle->start(true);
    auto square = emitter(200);
    square->launchMode = EmitterMode::SQUARE;
    square->lifespan.set(100);
    square->velocity.set(-50, -150, 50, -750);
    square->start(true);
    step();
    for (const auto& p : circle->members()) {
        double speed = std::hypot(p->velocity.x, p->velocity.y);
        // The speed is recomputed from its two components, so a little rounding below the lower
        // bound is allowed.
        EXPECT_GE(speed, 20 - 1e-9);
        EXPECT_LT(speed, 25);
        EXPECT_GE(p->velocity.x, 0);
        EXPECT_LE(p->velocity.y, 0);
    }
    for (const auto& p : square->members()) {
        EXPECT_GE(p->velocity.x, -50);
        EXPECT_LT(p->velocity.x, 50);
        EXPECT_LE(p->velocity.y, -150);
        // The second bound is the excluded one even when it is the smaller number: y may be −150
        // but not −750.
        EXPECT_GT(p->velocity.y, -750);
    }
}

TEST_F(EmitterTest, ParticlesAreCentredOnARandomPointOfTheArea) {
    auto e = emitter(300, 100, 200);
    e->setSize(50, 0);
    e->lifespan.set(100);
    // Without speed the update in the launch frame can't move the particles away from their
    // starting points.
    e->speed.set(0);
    e->start(true);
    step();
    for (const auto& p : e->members()) {
        // Position is the top left corner, so half the particle's size is added to get its centre.
        // The area is 50 wide and 0 high: x varies, y is exactly 200.
        double cx = p->x + p->width / 2;
        EXPECT_GE(cx, 100);
        EXPECT_LT(cx, 150);
        EXPECT_EQ(p->y + p->height / 2, 200);
    }
}

TEST_F(EmitterTest, DrawsFromTheEffectStreamOnly) {
    engine::G::random().setSeed(3);
    int64_t before = engine::G::random().currentSeed();
    auto e = emitter(50);
    e->start(true);
    step(2);
    EXPECT_EQ(engine::G::random().currentSeed(), before);
}

TEST_F(EmitterTest, MultipleFramesGiveEachParticleOneOfTheSquares) {
    // A sheet 40 wide and 10 high holds four squares of 10.
    auto sheet = std::make_shared<engine::BitmapData>(40, 10, true, 0xFFFFFFFF);
    auto graphic = engine::G::bitmap().add(sheet, true);
    auto e = std::make_shared<Emitter>();
    e->loadParticles(graphic, 100, 16, true);
    std::set<int> frames;
    for (const auto& p : e->members()) {
        EXPECT_EQ(p->frameWidth, 10);
        frames.insert(p->frameIndex());
    }
    // Equality checks both ways: all four frames turn up among the 100 particles, and no other
    // index does.
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(EmitterTest, DrawnOnItsCamerasInOneRun) {
    auto cam = std::make_shared<engine::Camera>();
    engine::G::cameras().add(cam);
    auto e = emitter(30);
    e->cameras = engine::CameraVector{cam};
    e->lifespan.set(10);
    e->start(true);
    step();
    EXPECT_EQ(game->renderer().drawsOn(cam.get()).size(), 30u);
    EXPECT_TRUE(game->cameraDraws().empty());
}

TEST_F(EmitterTest, RunningEmittersAllocateNothingPerParticle) {
    if (!fxtest::AllocCounter::available()) {
        GTEST_SKIP() << "allocations are not counted in this build";
    }
    // Allocations per frame with a few particles and with many, launching and dying all along.
    auto framesAllocating = [&](int particles) {
        auto e = emitter(particles);
        e->lifespan.set(4 * kFrame, 6 * kFrame);
        e->alpha.set(1, 1, 0, 0);
        e->scale.set(1, 1, 1, 1, 2, 2, 2, 2);
        e->color.set(0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00);
        // The integer division gives launches per frame: 2 for 10 particles, 100 for 500.
        e->start(false, kFrame / double(particles / 5), 0);
        // Recording every draw would itself take memory that grows with the number of particles.
        game->renderer().setRecording(false);
        // Longer than the longest life of six frames, so launches, deaths and reuse are all under
        // way before counting starts.
        step(10); // every buffer at its working size
        fxtest::AllocCounter::start();
        step(20);
        size_t n = fxtest::AllocCounter::stop();
        // Otherwise the first emitter would keep running and add to the second count.
        state()->remove(e);
        return n;
    };
    size_t few = framesAllocating(10);
    size_t many = framesAllocating(500);
    // A fixed cost per frame is accepted; what must not happen is that it grows with the number of
    // particles.
    EXPECT_EQ(many, few);
}

} // namespace
