/*
 * Steps a Trail frame by frame and reads its ghost sprites back, either as the trail's members or
 * as the draws a camera received. Member 0 holds the newest record, and each older one sits an
 * index further with a lower alpha. The followed sprite has a non-zero offset, so a ghost's
 * position differs from the sprite's own. How many frames are stepped matters, because a record is
 * taken only once per delay period.
 */
#include "engine/fx/trail.hpp"
#include "engine/scene/camera.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Sprite;
using engine::Trail;

class TrailTest : public fxtest::FxTest {
protected:
    std::shared_ptr<Sprite> target() {
        auto s = std::make_shared<Sprite>(100, 50);
        s->loadGraphic(std::make_shared<engine::BitmapData>(32, 16, true, 0xFFFFFFFF), true, 16,
                       16);
        s->offset = {4, 2};
        return s;
    }
};

TEST_F(TrailTest, RecordsEveryDelayUpdatesNewestFirst) {
    auto s = target();
    auto trail = std::make_shared<Trail>(s, nullptr, 3, 2, 0.4, 0.1);
    state()->add(trail);
    state()->add(s);
    auto shown = [&] {
        int n = 0;
        for (const auto& g : trail->members()) {
            n += g->exists;
        }
        return n;
    };
    EXPECT_EQ(shown(), 0);
    step();
    EXPECT_EQ(shown(), 0); // nothing recorded yet
    s->x = 110;
    s->angle = 30;
    s->scale = {2, 2};
    s->setFrameIndex(1);
    s->flipX = true;
    step(); // second update: the first record
    // Offset {4, 2} is taken off the position: 110 − 4 = 106 and 50 − 2 = 48.
    ASSERT_EQ(shown(), 1);
    const Sprite& ghost = *trail->members()[0];
    EXPECT_EQ(ghost.x, 106); // x − offset.x
    EXPECT_EQ(ghost.y, 48);
    EXPECT_EQ(ghost.angle, 30);
    EXPECT_EQ(ghost.scale.x, 2);
    EXPECT_EQ(ghost.frameIndex(), 1);
    EXPECT_TRUE(ghost.flipX);
    EXPECT_DOUBLE_EQ(ghost.alpha(), 0.4);
    s->x = 200;
    step(2);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(trail->members()[0]->x, 196);
    EXPECT_EQ(trail->members()[1]->x, 106);
    EXPECT_DOUBLE_EQ(trail->members()[1]->alpha(), 0.3);
    // Ten updates at delay 2 make five more records, seven in all, for three slots.
    step(10);
    EXPECT_EQ(shown(), 3); // never more than the length
}

TEST_F(TrailTest, FadedGhostsAreNeverDrawnAndTheTintAndCamerasApply) {
    auto s = target();
    // 0.3, 0.15, 0 (gone), −0.15 (gone)
    auto trail = std::make_shared<Trail>(s, nullptr, 4, 1, 0.3, 0.15);
    auto cam = std::make_shared<engine::Camera>();
    engine::G::cameras().add(cam);
    trail->cameras = engine::CameraVector{cam};
    trail->setColor(0xFFFF0000);
    state()->add(trail);
    // Four records fit into six updates at delay 1, so the two missing draws below are due to
    // alpha alone.
    step(6);
    auto draws = game->renderer().drawsOn(cam.get());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color.greenMultiplier, 0);
    EXPECT_DOUBLE_EQ(draws[1].alpha, 0.15);
    // The followed sprite was never added to the state, so it contributes no draw here.
    EXPECT_TRUE(game->cameraDraws().empty());
}

TEST_F(TrailTest, ResetForgetsTheRecords) {
    auto s = target();
    auto trail = std::make_shared<Trail>(s, nullptr, 3, 1);
    state()->add(trail);
    step(3);
    trail->resetTrail();
    for (const auto& g : trail->members()) {
        EXPECT_FALSE(g->exists);
    }
}

} // namespace
