/*
 * Drives the main camera of a stepped headless game and checks where it scrolls, what its effects
 * do and how it maps coordinates. Most cases set something on the camera, run frames of 1/64 s
 * with step(), then read the camera's values or the recorded draws. Effect durations are whole
 * multiples of kFrame, so the frame on which an effect ends is known in advance. The remaining
 * cases cover conversion between screen and world, the list of cameras and the choice of cameras
 * for an object.
 */
#include "engine/input/mouse.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/random.hpp"
#include "tests/engine/fx/fx_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Camera;
using engine::Color;
using engine::Object;
using engine::Point;
using fxtest::kFrame;

class CameraTest : public fxtest::FxTest {
protected:
    // Asks for the main camera anew on every call, so after a removal it returns the camera that
    // took over and not the old one.
    std::shared_ptr<Camera> cam() { return engine::G::camera(); }
};

TEST_F(CameraTest, LockOnDeadzoneAndSnapWithTheDefaultLerp) {
    auto target = std::make_shared<Object>(1000, 500, 1, 1);
    cam()->follow(target);
    ASSERT_TRUE(cam()->deadzone);
    // ((width − w) / 2, (height − h) / 2 − h / 4, w, h) for a 1 × 1 target on 1280 × 720.
    EXPECT_EQ(cam()->deadzone->x, 639.5);
    EXPECT_EQ(cam()->deadzone->y, 359.25);
    // The test game updates 60 times a second: the largest lerp is 1, the default.
    EXPECT_EQ(cam()->followLerp(), 1);
    step();
    // The target's left edge is put on the deadzone's left edge, in a single frame because the
    // lerp is 1: 1000 − 639.5 = 360.5.
    EXPECT_EQ(cam()->scroll.x, 1000 - 639.5);
    EXPECT_EQ(cam()->scroll.y, 500 - 359.25);
    target->x = 0;
    target = nullptr; // the camera holds it
    step();
    EXPECT_EQ(cam()->scroll.x, -639.5);
}

TEST_F(CameraTest, LerpClosesTheSameShareOfTheDistanceEveryFrame) {
    auto target = std::make_shared<Object>(0, 0, 40, 40);
    // 0.01 at 60 updates a second closes 0.01 × 60 / 60 of the distance per frame.
    cam()->follow(target, engine::FollowStyle::LOCKON, 0.01);
    // For a target 40 wide at x = 0 the deadzone starts at (1280 − 40) / 2 = 620, so the scroll
    // heads for −620.
    double goal = 0 - cam()->deadzone->x;
    for (int n = 1; n <= 200; ++n) {
        step();
        // Each frame leaves 0.99 of the remaining distance, so after n frames 0.99^n of it is
        // left: −6.2 after the first frame, −12.338 after the second. The share is 0.01 although
        // the steps last 1/64 s.
        double expected = goal * (1 - std::pow(0.99, n));
        ASSERT_NEAR(cam()->scroll.x, expected, 1e-9) << n;
    }
    // Converging: a hundredth of the distance left after about 460 frames.
    step(300);
    EXPECT_LT(std::abs(cam()->scroll.x - goal), std::abs(goal) * 0.01);
}

TEST_F(CameraTest, LerpIsClampedAndZeroNeverScrolls) {
    cam()->setFollowLerp(5);
    EXPECT_EQ(cam()->followLerp(), Camera::maxFollowLerp());
    cam()->setFollowLerp(-1);
    EXPECT_EQ(cam()->followLerp(), 0);
    // NaN must end up as 0 too; it compares false with both bounds, so a clamp made of plain
    // comparisons could let it through.
    cam()->setFollowLerp(std::nan(""));
    EXPECT_EQ(cam()->followLerp(), 0);
    auto target = std::make_shared<Object>(5000, 5000, 1, 1);
    cam()->follow(target, engine::FollowStyle::LOCKON, 0);
    step(10);
    EXPECT_EQ(cam()->scroll.x, 0);
    // The target has to go before the lerp is raised to 1, or the next step would jump to it. With
    // no target the scroll stays put whatever the lerp is.
    cam()->target = nullptr;
    cam()->setFollowLerp(1);
    step();
    EXPECT_EQ(cam()->scroll.x, 0);
}

TEST_F(CameraTest, FocusOnCentresAtOnce) {
    cam()->focusOn({700, 400});
    // The point goes to the middle of the 1280 × 720 view without a step: 700 − 640 = 60 and 400 −
    // 360 = 40.
    EXPECT_EQ(cam()->scroll.x, 60);
    EXPECT_EQ(cam()->scroll.y, 40);
}

TEST_F(CameraTest, FlashFadesOutAndCallsBack) {
    int done = 0;
    cam()->flash(Color::WHITE, 4 * kFrame, [&] { ++done; });
    EXPECT_EQ(cam()->flashAlpha(), 1);
    step();
    EXPECT_DOUBLE_EQ(cam()->flashAlpha(), 0.75);
    // Running and not forced: ignored.
    cam()->flash(Color::RED, 100, [&] { done += 100; });
    // These three frames complete the four of the first flash. Had the red one been accepted, the
    // flash would still be showing, as it lasts 100 s.
    step(3);
    EXPECT_EQ(cam()->flashAlpha(), 0);
    EXPECT_EQ(done, 1);
    step();
    EXPECT_EQ(done, 1);
    cam()->flash(Color::RED, 0); // no duration: over in one frame
    step();
    EXPECT_EQ(cam()->flashAlpha(), 0);
}

TEST_F(CameraTest, FadeOutStaysUntilResetAndFadeInUncovers) {
    int out = 0, in = 0;
    cam()->fade(Color::BLACK, 2 * kFrame, false, [&] { ++out; });
    step();
    EXPECT_NEAR(cam()->fadeAlpha(), 0.5, 1e-5);
    cam()->fade(Color::WHITE, 1, true, [&] { in += 100; }); // ignored while running
    // The first of the three frames ends the fade; the other two show that the cover stays and the
    // callback isn't repeated.
    step(3);
    EXPECT_EQ(cam()->fadeAlpha(), 1);
    EXPECT_EQ(out, 1);
    // Completed: a new fade may start, here back in.
    cam()->fade(Color::BLACK, 2 * kFrame, true, [&] { ++in; });
    step(2);
    EXPECT_EQ(cam()->fadeAlpha(), 0);
    EXPECT_EQ(in, 1);
    // Forcing replaces a running fade.
    cam()->fade(Color::BLACK, 10, false);
    // The 10 s fade would have reached only 1/640 after one frame, so an alpha of 1 proves that
    // the forced one took over.
    cam()->fade(Color::BLACK, kFrame, false, nullptr, true);
    step();
    EXPECT_EQ(cam()->fadeAlpha(), 1);
}

TEST_F(CameraTest, FadeAndFlashAreDrawnOverTheObjectsFadeOnTop) {
    auto s = std::make_shared<engine::Sprite>(0, 0);
    s->makeGraphic(10, 10, 0xFF00FF00);
    state()->add(s);
    cam()->flash(Color::WHITE, 4 * kFrame);
    cam()->fade(0xFFFF0000, 4 * kFrame);
    step();
    auto draws = game->cameraDraws();
    // The sprite comes first, then the flash, then the fade, although all three began before the
    // same frame. After one frame of four the flash is down to 0.75 and the fade up to 0.25.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].frameName, "fill");
    EXPECT_DOUBLE_EQ(draws[1].alpha, 0.75);
    EXPECT_EQ(draws[2].frameName, "fill");
    EXPECT_NEAR(draws[2].alpha, 0.25, 1e-5);
    // Red has no green, while white would give a non-zero multiplier, so this tells the fade from
    // the flash.
    EXPECT_EQ(draws[2].color.greenMultiplier, 0);
}

TEST_F(CameraTest, ShakeJoltsWithinItsRangeFromTheEffectStreamAndEnds) {
    engine::G::random().setSeed(7);
    // The state of the gameplay generator is noted here and compared after the shake, which must
    // not draw from it.
    int64_t gameplayState = engine::G::random().currentSeed();
    int done = 0;
    cam()->zoom = 2;
    cam()->shake(
        0.05, 8 * kFrame, [&] { ++done; }, true, engine::Axes::X);
    double biggest = 0;
    // Seven of the eight frames, so the shake is still running when the loop ends.
    for (int i = 0; i < 7; ++i) {
        step();
        // The intensity is a share of the camera's width, scaled by the zoom: 0.05 × 1280 × 2 =
        // 128 at most.
        EXPECT_LE(std::abs(cam()->renderOffset.x), 0.05 * 1280 * 2);
        EXPECT_EQ(cam()->renderOffset.y, 0);
        biggest = std::max(biggest, std::abs(cam()->renderOffset.x));
    }
    // An offset of 0 would satisfy the upper bound in every frame, so at least one real jolt is
    // required.
    EXPECT_GT(biggest, 0);
    EXPECT_EQ(engine::G::random().currentSeed(), gameplayState);
    // A running shake is kept when not forced.
    cam()->shake(
        0.5, 100, [&] { done += 100; }, false);
    // The eighth frame ends the first shake. Its callback alone runs, and the offset returns to 0.
    step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cam()->renderOffset.x, 0);
    EXPECT_FALSE(cam()->shaking());
}

TEST_F(CameraTest, ScreenToWorldUndoesPositionZoomAndScroll) {
    auto c = std::make_shared<Camera>(100, 50, 400, 200, 2);
    c->scroll = {30, -10};
    for (Point world : {Point{0, 0}, Point{230, 90}, Point{-50, 400}}) {
        Point back = c->screenToWorld(c->worldToScreen(world));
        EXPECT_NEAR(back.x, world.x, 1e-9);
        EXPECT_NEAR(back.y, world.y, 1e-9);
    }
    // The centre of the view shows the world point scroll + half the size at any zoom.
    Point centre = c->screenToWorld({100 + 200, 50 + 100});
    EXPECT_DOUBLE_EQ(centre.x, 30 + 200);
    EXPECT_DOUBLE_EQ(centre.y, -10 + 100);
}

TEST_F(CameraTest, MouseWorldPositionAndOverlapsGoThroughTheCamera) {
    auto& mouse = engine::G::mouse();
    // Hands a move straight to the mouse, so the new position can be read without running a frame.
    auto moveTo = [&](int x, int y) { mouse.apply(engine::scripted::mouseMove(x, y)); };
    moveTo(640, 360);
    cam()->zoom = 2;
    cam()->scroll = {100, 0};
    // Centre of the screen: the zoom changes nothing there.
    EXPECT_DOUBLE_EQ(mouse.x(), 740);
    EXPECT_DOUBLE_EQ(mouse.y(), 360);
    moveTo(0, 0);
    // At zoom 2 the view shows 640 × 360 world units around (740, 360), so its top left corner is
    // (740 − 320, 360 − 180).
    EXPECT_DOUBLE_EQ(mouse.x(), 100 + 320);
    EXPECT_DOUBLE_EQ(mouse.y(), 180);

    auto hud = std::make_shared<Camera>();
    engine::G::cameras().add(hud);
    auto box = std::make_shared<engine::Sprite>(10, 10);
    box->makeGraphic(20, 20);
    // With a factor of 0 the box ignores the scroll, which leaves the zoom as the only difference
    // between the two cameras here.
    box->scrollFactor = {0, 0};
    moveTo(15, 15);
    EXPECT_TRUE(mouse.overlaps(*box, hud.get()));
    // On the zoomed main camera the pointer lands elsewhere in its view.
    EXPECT_FALSE(mouse.overlaps(*box));
    // The box covers x from 10 up to, but not including, 30.
    moveTo(30, 15); // the edge is outside
    EXPECT_FALSE(mouse.overlaps(*box, hud.get()));
}

TEST_F(CameraTest, RemovingTheMainCameraPromotesTheFirstLeft) {
    // Keeps the removed camera alive so that its destroyed state can still be read.
    auto first = cam();
    auto second = std::make_shared<Camera>();
    engine::G::cameras().add(second);
    engine::G::cameras().remove(first);
    EXPECT_EQ(cam(), second);
    EXPECT_TRUE(first->destroyed());
}

TEST_F(CameraTest, DefaultCamerasAndPerObjectCameras) {
    auto hud = std::make_shared<Camera>();
    engine::G::cameras().add(hud);
    auto onMain = std::make_shared<engine::Sprite>();
    onMain->makeGraphic(2, 2);
    auto onHud = std::make_shared<engine::Sprite>();
    onHud->makeGraphic(2, 2);
    onHud->setCamera(hud);
    auto onBoth = std::make_shared<engine::Sprite>();
    onBoth->makeGraphic(2, 2);
    state()->add(onMain);
    state()->add(onHud);
    state()->add(onBoth);
    // Set after the sprites were added, yet onBoth, which has no cameras of its own, is drawn on
    // both. Each camera therefore gets two draws: its own sprite and onBoth.
    Camera::setDefaultCameras({cam(), hud});
    // Without a list of its own onMain would follow the defaults as well, and the hud camera would
    // count three draws.
    onMain->cameras = engine::CameraVector{cam()};
    step();
    EXPECT_EQ(game->renderer().drawsOn(cam().get()).size(), 2u);
    EXPECT_EQ(game->renderer().drawsOn(hud.get()).size(), 2u);
}

} // namespace
