/*
 * Checks the parts beneath the application without opening a window: event dispatch, the tree of
 * display objects, the stage's frame-rate cap, the frame counter and signals. Display objects are
 * event dispatchers too, so an event sent to a child can climb to its parent. Drawing goes to a
 * renderer that only records, and the recorded corners and alpha show how position, scale and
 * opacity combine down the tree.
 */
#include "engine/app/display_bitmap.hpp"
#include "engine/app/display_sprite.hpp"
#include "engine/app/event_dispatcher.hpp"
#include "engine/app/fps_counter.hpp"
#include "engine/app/signal.hpp"
#include "engine/app/stage.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/null_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The last argument is the priority, 0 when left out. Higher numbers run first, and equal ones
// keep the order in which they were added.
TEST(EventDispatcher, PriorityThenRegistrationOrder) {
    engine::EventDispatcher d;
    std::vector<std::string> order;
    d.addEventListener("x", [&](engine::Event&) { order.push_back("a0"); });
    d.addEventListener(
        "x", [&](engine::Event&) { order.push_back("b5"); }, false, 5);
    d.addEventListener("x", [&](engine::Event&) { order.push_back("c0"); });
    d.addEventListener(
        "x", [&](engine::Event&) { order.push_back("d5"); }, false, 5);
    d.addEventListener("y", [&](engine::Event&) { order.push_back("other"); });
    engine::Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"b5", "d5", "a0", "c0"}));
}

TEST(EventDispatcher, ChangesDuringADispatch) {
    engine::EventDispatcher d;
    std::vector<std::string> order;
    // Captured by reference, because the first listener is registered before this id is known and
    // reads it only during the dispatch.
    engine::ListenerId second = 0;
    d.addEventListener("x", [&](engine::Event&) {
        order.push_back("first");
        d.removeEventListener("x", second);
        d.addEventListener("x", [&](engine::Event&) { order.push_back("added"); });
    });
    second = d.addEventListener("x", [&](engine::Event&) { order.push_back("second"); });
    engine::Event e("x");
    d.dispatchEvent(e);
    // A listener removed during a dispatch no longer runs in it, and one added during it waits for
    // the next dispatch.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_FALSE(d.hasEventListener("z"));
}

TEST(EventDispatcher, BubblingAndCancelling) {
    auto parent = std::make_shared<engine::DisplaySprite>();
    auto child = std::make_shared<engine::DisplaySprite>();
    parent->addChild(child);
    std::vector<std::string> seen;
    parent->addEventListener("ping", [&](engine::Event& e) {
        seen.push_back(e.currentTarget() == parent.get() ? "parent" : "?");
        e.preventDefault();
    });
    child->addEventListener("ping", [&](engine::Event&) { seen.push_back("child"); });
    // By default an event neither bubbles nor can be cancelled, so the parent hears nothing and
    // dispatchEvent returns true.
    engine::Event quiet("ping");
    EXPECT_TRUE(child->dispatchEvent(quiet));
    EXPECT_EQ(seen, (std::vector<std::string>{"child"}));
    engine::Event loud("ping", true, true);
    // False reports that a listener called preventDefault on an event that allows it.
    EXPECT_FALSE(child->dispatchEvent(loud));
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "child", "parent"}));
}

class Special : public engine::DisplaySprite {};

TEST(DisplayList, ChildrenByIndexAndCheckedCast) {
    auto root = std::make_shared<engine::DisplaySprite>();
    auto a = std::make_shared<Special>();
    auto b = std::make_shared<engine::DisplaySprite>();
    root->addChild(a);
    root->addChild(b);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->childAt<Special>(0), a);
    try {
        root->childAt<Special>(1);
        FAIL() << "expected a cast error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    // An index out of range throws as well; it does not give back a null child.
    EXPECT_THROW(root->childAt<Special>(7), engine::Error);
    root->addChild(a); // re-adding moves it on top
    EXPECT_EQ(root->childAt(1), a);
    EXPECT_TRUE(root->contains(a));
    // Adding to a new parent takes the child away from the old one, so root keeps only b. It still
    // contains a, because contains() looks through the whole subtree.
    b->addChild(a);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_TRUE(root->contains(a));
    EXPECT_EQ(a->parent(), b.get());
    root->removeChild(b);
    EXPECT_FALSE(root->contains(a));
}

TEST(DisplayList, AddedToStageReachesTheSubtreeOnce) {
    auto stage = std::make_shared<engine::Stage>(100, 50);
    auto branch = std::make_shared<engine::DisplaySprite>();
    auto leaf = std::make_shared<engine::DisplaySprite>();
    branch->addChild(leaf);
    int branchAdds = 0, leafAdds = 0;
    branch->addEventListener(engine::Event::ADDED_TO_STAGE, [&](engine::Event&) { ++branchAdds; });
    leaf->addEventListener(engine::Event::ADDED_TO_STAGE, [&](engine::Event& e) {
        ++leafAdds;
        // Each object gets its own event. If the leaf's event bubbled, the branch would count 2
        // instead of 1.
        EXPECT_FALSE(e.bubbles());
    });
    EXPECT_EQ(leaf->stage(), nullptr);
    stage->addChild(branch);
    EXPECT_EQ(branchAdds, 1);
    EXPECT_EQ(leafAdds, 1);
    EXPECT_EQ(leaf->stage(), stage.get());
    EXPECT_EQ(stage->stageWidth(), 100);
}

TEST(DisplayList, SizeIsTheBoundsOfTheChildren) {
    auto root = std::make_shared<engine::DisplaySprite>();
    auto fps = std::make_shared<engine::FpsCounter>(10, 3, 0xFFFFFF);
    root->addChild(fps);
    auto inner = std::make_shared<engine::DisplaySprite>();
    inner->x = 100;
    inner->y = 40;
    auto fps2 = std::make_shared<engine::FpsCounter>(0, 0);
    inner->addChild(fps2);
    root->addChild(inner);
    // Bounds start at the leftmost child, not at the origin: they run from x = 10 to 100 plus the
    // second counter's width. The height works the same way from y = 3.
    EXPECT_DOUBLE_EQ(root->width(), 100 + fps2->width() - 10);
    EXPECT_DOUBLE_EQ(root->height(), 40 + fps2->height() - 3);
}

TEST(DisplayList, BitmapsDrawInStagePixelsScaledToTheirSize) {
    auto root = std::make_shared<engine::DisplaySprite>();
    root->x = 5;
    root->alpha = 0.5;
    auto data = std::make_shared<engine::BitmapData>(20, 10);
    data->setKey("frame");
    auto bitmap = std::make_shared<engine::DisplayBitmap>(data, engine::PixelSnapping::AUTO, true);
    bitmap->y = 2;
    // Setting a size changes the scale, not the data: 40 / 20 doubles the width and 5 / 10 halves
    // the height.
    bitmap->setWidth(40);
    bitmap->setHeight(5);
    root->addChild(bitmap);
    EXPECT_DOUBLE_EQ(bitmap->width(), 40);
    EXPECT_DOUBLE_EQ(root->height(), 5);
    engine::NullRenderer r;
    r.beginFrame(100, 100);
    root->render(r, engine::Matrix{}, 1.0);
    ASSERT_EQ(r.draws().size(), 1u);
    const auto& d = r.draws()[0];
    EXPECT_EQ(d.textureKey, "frame");
    EXPECT_EQ(d.corners[0], (engine::Point{5, 2}));
    // The root's x of 5 and the bitmap's y of 2 add up to the first corner, and the size of 40 × 5
    // leads on to (45, 7).
    EXPECT_EQ(d.corners[2], (engine::Point{45, 7}));
    EXPECT_DOUBLE_EQ(d.alpha, 0.5);
    EXPECT_TRUE(d.smoothing);
    bitmap->visible = false;
    // Starting a new frame drops the draws recorded so far, so the empty list below really comes
    // from the hidden bitmap.
    r.beginFrame(100, 100);
    root->render(r, engine::Matrix{}, 1.0);
    EXPECT_TRUE(r.draws().empty());
}

TEST(Stage, FrameRateCap) {
    engine::Stage stage;
    struct Case {
        double set, got;
    };
    // Zero, negative and NaN rates fall back to 60, while other values are held between 1 and 800.
    // NaN needs a case of its own because it fails every ordered comparison.
    for (Case c : {Case{60, 60}, Case{144, 144}, Case{0, 60}, Case{-5, 60}, Case{NAN, 60},
                   Case{5000, 800}, Case{0.5, 1}}) {
        stage.setFrameRate(c.set);
        EXPECT_DOUBLE_EQ(stage.frameRate(), c.got) << c.set;
    }
}

TEST(FpsCounter, CountsFramesOfTheLastSecond) {
    engine::FpsCounter fps(10, 3, 0xFF00FF00);
    // The alpha byte of the colour passed in is dropped.
    EXPECT_EQ(fps.textColor(), engine::Color(0x0000FF00));
    fps.tick(0);
    EXPECT_EQ(fps.currentFPS(), 0);
    for (int i = 1; i <= 120; ++i) {
        fps.tick(i * 10.0);
    }
    // The tick at 1200 ms does not count itself, and the one exactly a second earlier, at 200, has
    // expired: (1190 - 210) / 10 + 1 = 99.
    EXPECT_EQ(fps.currentFPS(), 99); // frames at 210..1190 ms
    fps.tick(3000);
    EXPECT_EQ(fps.currentFPS(), 0);
    EXPECT_EQ(fps.text(), "FPS: 0");
}

TEST(Signal, HandlesAndCancel) {
    engine::Signal<int> signal;
    std::vector<int> seen;
    auto a = signal.add([&](int c) { seen.push_back(c); });
    signal.add([&](int c) {
        seen.push_back(c * 10);
        signal.cancel();
    });
    signal.add([&](int) { seen.push_back(-1); });
    // The second handler cancels, so the third never runs and emit() returns false. Handlers that
    // ran before the cancel keep their effect.
    EXPECT_FALSE(signal.emit(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    signal.remove(a);
    EXPECT_FALSE(signal.has(a));
}

} // namespace
