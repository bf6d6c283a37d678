/*
 * Checks how a sprite group passes its position, alpha, colour, visibility, cameras and life cycle
 * on to its members. Members hold absolute values: joining shifts and scales them by the group's
 * values, and later group changes are applied to them as differences or ratios. Setters act at
 * once, while plain field writes wait for sync() or another group call. The fixture places the
 * group at (100, 50) in a 400×300 game, and the expected numbers build on that.
 */
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite_group.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Point;
using engine::Rect;
using engine::Sprite;
using engine::SpriteGroup;
using zestrel::test::HeadlessGame;

std::shared_ptr<Sprite> box(double x, double y, int w, int h) {
    auto s = std::make_shared<Sprite>(x, y);
    s->makeGraphic(w, h, 0xFFFFFFFF);
    return s;
}

class Groups : public ::testing::Test {
protected:
    Groups() : h([] { return std::make_shared<engine::State>(); }, 400, 300) {
        group = std::make_shared<SpriteGroup<Sprite>>(100, 50);
        h.game().state()->add(group);
    }
    HeadlessGame h;
    std::shared_ptr<SpriteGroup<Sprite>> group;
};

TEST_F(Groups, MembersArePlacedRelativeToTheGroup) {
    auto cam = std::make_shared<engine::Camera>();
    group->setAlpha(0.5);
    group->scrollFactor = {0, 0.5};
    group->setCameras(engine::CameraVector{cam});
    auto a = group->add(box(10, 20, 8, 8));
    a->setAlpha(0.8); // after joining: its own value from now on
    auto b = box(0, 0, 4, 4);
    b->setAlpha(0.6);
    group->add(b);
    EXPECT_EQ(a->getPosition(), (Point{110, 70}));
    // Joining multiplies the alphas: 0.6 × 0.5 = 0.3.
    EXPECT_DOUBLE_EQ(b->alpha(), 0.3);
    EXPECT_EQ(b->scrollFactor, (Point{0, 0.5}));
    ASSERT_TRUE(b->cameras);
    EXPECT_EQ(b->cameras->front(), cam);
    // Adding again changes nothing.
    group->add(b);
    EXPECT_EQ(b->getPosition(), (Point{100, 50}));
    EXPECT_EQ(group->length(), 2);

    // Removal takes the group's offset off again, (100, 50) back to (0, 0), and clears the cameras
    // the group had given.
    group->remove(b);
    EXPECT_EQ(b->getPosition(), (Point{0, 0}));
    EXPECT_FALSE(b->cameras);
    EXPECT_EQ(group->length(), 2); // the slot stays without a splice
    group->remove(a, true);
    EXPECT_EQ(group->length(), 1);
}

TEST_F(Groups, PositionAlphaColourAndVisibilityFollowTheGroup) {
    auto a = group->add(box(10, 0, 8, 8));
    auto b = group->add(box(30, 0, 8, 8));
    group->setX(200);
    EXPECT_DOUBLE_EQ(a->x, 210);
    // Plain field writes (tweens, scripts, motion) reach the members at the next group call.
    group->y += 25;
    group->sync();
    EXPECT_DOUBLE_EQ(b->y, 75);

    b->setAlpha(0.5);
    // The change is passed on as a ratio, 0.5 / 1, so b goes from 0.5 to 0.25 and keeps its
    // proportion to a.
    group->setAlpha(0.5);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.25);
    group->setAlpha(0);
    EXPECT_DOUBLE_EQ(b->alpha(), 0);
    // From 0 there is nothing to scale: members take the value.
    group->setAlpha(0.8);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.8);

    group->setColor(0x00FF00);
    EXPECT_EQ(a->color().rgb(), 0x00FF00u);
    group->visible = false;
    group->sync();
    EXPECT_FALSE(b->visible);
}

TEST_F(Groups, UpdateRunsMembersThenCarriesThemWithTheGroupsMotion) {
    auto a = group->add(box(0, 0, 8, 8));
    a->velocity = {10, 0};
    group->velocity = {0, 20};
    h.step(0.1);
    // The group moves 20 × 0.1 = 2 down. The member makes its own step of 1 to the right and is
    // carried by those 2 exactly once.
    EXPECT_DOUBLE_EQ(group->y, 52);
    EXPECT_DOUBLE_EQ(a->x, 101);
    EXPECT_DOUBLE_EQ(a->y, 52);
}

TEST_F(Groups, BoundsOfExistingMembers) {
    EXPECT_EQ(group->width(), 0);
    EXPECT_EQ(group->height(), 0);
    auto a = group->add(box(10, 20, 8, 8));
    auto b = group->add(box(-5, 0, 4, 40));
    auto gone = group->add(box(500, 500, 4, 4));
    gone->exists = false;
    // The members span x 95 to 118 and y 50 to 90. The one that no longer exists, at (600, 550),
    // is left out.
    EXPECT_EQ(group->bounds(), (Rect{95, 50, 23, 40}));
    group->updateHitbox();
    // The group's width() and height() methods hide the base class's fields of the same names, so
    // the stored hitbox is read through an Object reference.
    const engine::Object& asObject = *group;
    EXPECT_DOUBLE_EQ(asObject.width, 23);
    EXPECT_DOUBLE_EQ(asObject.height, 40);

    // Centring puts the group's position at the centred spot for the members' size.
    group->screenCenter(engine::Axes::X);
    EXPECT_DOUBLE_EQ(group->x, (400 - 23) / 2.0);
    // The group's origin is centred, not the left edge of its bounds, so b keeps its offset of -5.
    EXPECT_DOUBLE_EQ(b->x, group->x - 5);
    (void)a;
}

TEST_F(Groups, KilledGroupsNeitherUpdateNorDraw) {
    auto a = group->add(box(0, 0, 8, 8));
    auto b = group->add(box(20, 0, 8, 8));
    h.step();
    EXPECT_EQ(h.cameraDraws().size(), 2u);
    // This velocity would show up in a->x if a killed group still updated its members.
    a->velocity = {100, 0};
    group->kill();
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(b->exists);
    double before = a->x;
    h.step();
    EXPECT_TRUE(h.cameraDraws().empty());
    EXPECT_DOUBLE_EQ(a->x, before);
    group->revive();
    h.step();
    EXPECT_EQ(h.cameraDraws().size(), 2u);
}

TEST_F(Groups, MembersDrawOnTheGroupsCamerasAndNestedGroupsFollow) {
    auto hud = std::make_shared<engine::Camera>(0, 0, 400, 300);
    engine::G::cameras().add(hud);
    auto inner = std::make_shared<SpriteGroup<Sprite>>(5, 5);
    auto deep = inner->add(box(1, 1, 4, 4));
    group->add(inner);
    group->add(box(0, 0, 4, 4));
    // Set after both members have joined, so the cameras must reach existing members and go down
    // through the inner group.
    group->setCameras(engine::CameraVector{hud});
    h.step();
    EXPECT_TRUE(h.cameraDraws().empty());
    EXPECT_EQ(h.renderer().drawsOn(hud.get()).size(), 2u);
    // Offsets add up through the nesting: 100 + 5 + 1 = 106 and 50 + 5 + 1 = 56.
    EXPECT_EQ(deep->getPosition(), (Point{106, 56}));
    group->setX(0);
    h.step();
    EXPECT_EQ(deep->getPosition(), (Point{6, 56}));
}

} // namespace
