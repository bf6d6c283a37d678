/*
 * Checks the global mouse state under scripted events: position, left-button edges, wheel total,
 * the strict point-in-rectangle test and the visibility flag. Positions pass through two
 * replaceable conversions, window to game and game to world, which are applied when a position is
 * asked for.
 */
#include "input_fixture.hpp"

#include "engine/input/mouse.hpp"

namespace {

using engine::Point;
using engine::Rect;
using engine::G::mouse;
namespace scripted = engine::scripted;

class MouseTest : public InputTest {
protected:
    // The conversions are stored in the global mouse object and would carry over into later tests,
    // so they are removed here.
    void TearDown() override {
        mouse().setWindowToGame(nullptr);
        mouse().setGameToWorld(nullptr);
        InputTest::TearDown();
    }
};

TEST_F(MouseTest, PositionGoesThroughTheInstalledConversions) {
    // Two moves in one frame leave the position of the last one.
    frame({scripted::mouseMove(100, 40), scripted::mouseMove(640, 360)});
    EXPECT_EQ(mouse().windowPosition(), (Point{640, 360}));
    EXPECT_EQ(mouse().screenPosition(), (Point{640, 360}))
        << "identity until the game installs one";
    EXPECT_EQ(mouse().x(), 640);

    // The conversions chain: window (640, 360) halves to screen (320, 180), then shifts to world
    // (1320, 170). No frame runs in between, so the stored window position is enough.
    mouse().setWindowToGame([](Point p) { return Point{p.x / 2, p.y / 2}; });
    mouse().setGameToWorld([](Point p) { return Point{p.x + 1000, p.y - 10}; });
    EXPECT_EQ(mouse().screenX(), 320);
    EXPECT_EQ(mouse().screenY(), 180);
    EXPECT_EQ(mouse().worldPosition(), (Point{1320, 170}));
    // The world position is what gets tested: 1320 lies between 1300 and 1340, and 170 between 150
    // and 190.
    EXPECT_TRUE(mouse().overlaps(Rect{1300, 150, 40, 40}));
    EXPECT_FALSE(mouse().overlaps(Rect{1320, 150, 40, 40})) << "on the left edge is outside";
}

TEST_F(MouseTest, LeftButtonEdgesAndWheelPerUpdate) {
    // Wheel steps within a frame add up, 1 + 2 = 3, and the next update starts again from 0.
    frame({scripted::mouseButton(true, 5, 6), scripted::mouseButton(true, 5, 6, SDL_BUTTON_RIGHT),
           scripted::mouseWheel(1), scripted::mouseWheel(2)});
    EXPECT_TRUE(mouse().pressed());
    EXPECT_TRUE(mouse().justPressed());
    EXPECT_EQ(mouse().wheel(), 3);
    EXPECT_EQ(mouse().windowPosition(), (Point{5, 6}));
    frame({scripted::mouseButton(false, 7, 8, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(mouse().pressed()) << "only the left button counts";
    EXPECT_FALSE(mouse().justPressed());
    EXPECT_EQ(mouse().wheel(), 0);
    // The left button is still down from the first frame, so the second down is dropped and the
    // release can show in this same update.
    frame({scripted::mouseButton(true, 7, 8), scripted::mouseButton(false, 7, 8)});
    EXPECT_FALSE(mouse().justPressed()) << "a repeated down is not a new click";
    EXPECT_TRUE(mouse().justReleased());
    frame({scripted::mouseButton(true, 7, 8), scripted::mouseButton(false, 7, 8)});
    EXPECT_TRUE(mouse().justPressed()) << "a click within one frame";
    frame();
    EXPECT_TRUE(mouse().justReleased());
}

TEST_F(MouseTest, PointInsideIsStrict) {
    const Rect area{10, 20, 30, 40};
    struct Case {
        Point p;
        bool inside;
    };
    // The edges lie at x 10 and 40 and at y 20 and 60, and a point on one of them is outside;
    // (10.01, 59.99) is just within two of them.
    const Case cases[] = {
        {{25, 40}, true},  {{10, 40}, false},      {{40, 40}, false}, {{25, 20}, false},
        {{25, 60}, false}, {{10.01, 59.99}, true}, {{0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Mouse::pointInside(c.p, area), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(engine::Mouse::pointInside({0, 0}, Rect{0, 0, 0, 0}));
}

TEST_F(MouseTest, VisibilityIsKeptWithoutAWindow) {
    EXPECT_TRUE(mouse().visible());
    mouse().setVisible(false);
    EXPECT_FALSE(mouse().visible());
    frame();
    EXPECT_FALSE(mouse().visible());
    mouse().setVisible(true);
    EXPECT_TRUE(mouse().visible());
}

} // namespace
