/*
 * Checks how groups store, update, sort and draw their members. Most tests fill a TypedGroup with
 * probes that write their id to a log or are read back by id, so a result is a plain list of
 * numbers to compare. The last test runs a headless game instead and looks at which camera
 * received which draw.
 */
#include "engine/scene/g.hpp"
#include "engine/scene/sort.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/scene/typed_group.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zestrel::test::HeadlessGame;

// Logs its id first and runs onUpdate afterwards, so a member appears in the log even if its
// callback changes the group. The base update is not called, so no motion is applied. The log is a
// borrowed pointer and must outlive the probe; null turns logging off.
struct Probe : engine::Object {
    explicit Probe(std::vector<int>* log = nullptr, int id = 0) : log(log), id(id) {}
    void update(double) override {
        if (log) {
            log->push_back(id);
        }
        if (onUpdate) {
            onUpdate();
        }
    }
    std::vector<int>* log;
    int id;
    std::function<void()> onUpdate;
};

TEST(Group, SlotsAreReusedAndMembersAreUnique) {
    // The argument limits the group to three slots, which the "full" case below depends on.
    engine::TypedGroup<Probe> group(3);
    auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>(),
         c = std::make_shared<Probe>(), d = std::make_shared<Probe>();
    group.add(a);
    group.add(b);
    group.add(a);
    group.add(nullptr);
    EXPECT_EQ(group.length(), 2);
    // A plain remove leaves a null slot behind and length still counts it, so the positions of
    // other members do not shift. The next add fills that slot.
    group.remove(a);
    EXPECT_EQ(group.length(), 2);
    EXPECT_EQ(group.members()[0], nullptr);
    EXPECT_EQ(group.getFirstNull(), 0);
    group.add(c);
    EXPECT_EQ(group.members()[0], c);
    group.add(d);
    group.add(a); // full
    EXPECT_EQ(group.length(), 3);
    EXPECT_FALSE(group.contains(a.get()));
    // With true the slot is cut out: [c, b, d] becomes [b, d]. Removing does not destroy the
    // member, which stays usable by its other owners.
    group.remove(c, true);
    EXPECT_EQ(group.length(), 2);
    EXPECT_EQ(group.members()[0], b);
    EXPECT_FALSE(c->destroyed());
}

TEST(Group, PassesWalkASnapshot) {
    std::vector<int> log;
    engine::TypedGroup<Probe> group;
    auto a = std::make_shared<Probe>(&log, 1), b = std::make_shared<Probe>(&log, 2),
         c = std::make_shared<Probe>(&log, 3);
    group.add(a);
    group.add(b);
    group.add(c);
    auto late = std::make_shared<Probe>(&log, 4);
    // Splicing out a later member must not skip the one after it, and an added member waits.
    a->onUpdate = [&] {
        group.remove(b, true);
        group.add(late);
    };
    group.update(0.1);
    // a runs first and changes the group mid-pass. The removed b is not updated even though its
    // turn was still to come, c is not skipped, and late has to wait for the next pass.
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    a->onUpdate = nullptr;
    log.clear();
    group.update(0.1);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 4}));

    // Destroyed, inactive and non-existing members are skipped.
    log.clear();
    c->destroy();
    late->active = false;
    group.update(0.1);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(Group, IterationHelpersAndCounts) {
    engine::TypedGroup<Probe> group;
    std::vector<std::shared_ptr<Probe>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(std::make_shared<Probe>(nullptr, i));
        group.add(items.back());
    }
    // kill clears both alive and exists, while the next line clears alive alone. That is why item
    // 1 is missing from forEachExists and item 2 is not, though both are dead.
    items[1]->kill();
    items[2]->alive = false;
    // Takes a lambda that starts one of the walks, hands it a collecting callback and returns the
    // visited ids in order.
    auto ids = [&](auto walk) {
        std::vector<int> out;
        walk([&](const std::shared_ptr<Probe>& p) { out.push_back(p->id); });
        return out;
    };
    EXPECT_EQ(ids([&](auto f) { group.forEach(f); }), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ids([&](auto f) { group.forEachAlive(f); }), (std::vector<int>{0, 3}));
    EXPECT_EQ(ids([&](auto f) { group.forEachDead(f); }), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids([&](auto f) { group.forEachExists(f); }), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(group.countLiving(), 2);
    group.clear();
    EXPECT_EQ(group.length(), 0);
    EXPECT_FALSE(items[0]->destroyed());
}

TEST(Group, SortByYIsStable) {
    engine::TypedGroup<Probe> group;
    const double ys[] = {5, 1, 5, 3};
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_shared<Probe>(nullptr, i);
        p->y = ys[i];
        group.add(p);
    }
    group.sort(engine::sortByY<Probe, Probe>, engine::SortOrder::ASCENDING);
    std::vector<int> order;
    group.forEach([&](const auto& p) { order.push_back(p->id); });
    // The y values by id are 5, 1, 5, 3. Ids 0 and 2 tie at 5 and keep their order.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
    group.sort(engine::sortByY<Probe, Probe>, engine::SortOrder::DESCENDING);
    order.clear();
    group.forEach([&](const auto& p) { order.push_back(p->id); });
    // Ties stay 0 before 2 here too. Reversing the ascending result would give 2, 0, 3, 1 and
    // fail.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
}

TEST(Group, GroupCamerasBecomeTheTargetsOfMembersWithoutTheirOwn) {
    HeadlessGame h([] { return std::make_shared<engine::State>(); });
    auto hud = std::make_shared<engine::Camera>();
    engine::G::cameras().add(hud);
    auto group = std::make_shared<engine::Group>();
    group->cameras = engine::CameraVector{hud}; // given while still empty
    h.game().state()->add(group);
    auto follower = std::make_shared<engine::Sprite>();
    // The three sprites use different sizes because equal solid graphics share one key, and the
    // keys are what identifies the draws below.
    follower->makeGraphic(2, 2);
    auto own = std::make_shared<engine::Sprite>();
    own->makeGraphic(3, 3);
    own->setCamera(engine::G::camera());
    group->add(follower);
    group->add(own);
    auto outside = std::make_shared<engine::Sprite>();
    outside->makeGraphic(5, 5);
    h.game().state()->add(outside);
    h.step();
    auto onHud = h.renderer().drawsOn(hud.get());
    auto onMain = h.renderer().drawsOn(engine::G::camera().get());
    ASSERT_EQ(onHud.size(), 1u);
    EXPECT_EQ(onHud[0].textureKey, follower->graphic()->key());
    // The order follows the state: the group was added before outside, so its member is drawn
    // first.
    ASSERT_EQ(onMain.size(), 2u);
    EXPECT_EQ(onMain[0].textureKey, own->graphic()->key());
    EXPECT_EQ(onMain[1].textureKey, outside->graphic()->key());
}

} // namespace
