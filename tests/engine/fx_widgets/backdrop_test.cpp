/*
 * Draws a repeating Backdrop in a headless 200 × 100 view and judges it by where the tiles land.
 * Tests go through tiles(), which adds the backdrop to the state, steps a frame and collects the
 * top-left corner of each draw. The corners are then checked for coverage, for their count and for
 * lying on the grid that position, scroll and spacing define. The tile is 30 × 20, which gives the
 * two axes different periods.
 */
#include "engine/fx/backdrop.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Backdrop;
using engine::Point;
using zestrel::test::HeadlessGame;

class Backdrops : public ::testing::Test {
protected:
    Backdrops() : h([] { return std::make_shared<engine::State>(); }, 200, 100) {
        tile = std::make_shared<engine::BitmapData>(30, 20, true, 0xFF336699);
        tile->setKey("tile");
    }
    // Top-left corners of the drawn tiles.
    std::vector<Point> tiles(const std::shared_ptr<Backdrop>& b) {
        // Only the first call adds its backdrop; a later call in the same test just steps again,
        // so it should pass the same one.
        if (!added) {
            h.game().state()->add(b);
            added = true;
        }
        h.step();
        std::vector<Point> out;
        for (const auto& d : h.cameraDraws()) {
            out.push_back(d.corners[0]);
        }
        return out;
    }
    // Every pixel of the view lies in some tile.
    static bool covers(const std::vector<Point>& at, double w, double h, double vw, double vh) {
        for (double y = 0.5; y < vh; y += 3) {
            for (double x = 0.5; x < vw; x += 3) {
                bool in = std::any_of(at.begin(), at.end(), [&](const Point& p) {
                    // Tiles are half-open, so a point on a shared edge belongs to one neighbour
                    // only.
                    return x >= p.x && x < p.x + w && y >= p.y && y < p.y + h;
                });
                if (!in) {
                    return false;
                }
            }
        }
        return true;
    }
    HeadlessGame h;
    std::shared_ptr<engine::BitmapData> tile;
    bool added = false;
};

TEST_F(Backdrops, TilesCoverTheViewFromAnyOffset) {
    auto b = std::make_shared<Backdrop>(tile);
    for (Point at : {Point{0, 0}, Point{13, -7}, Point{-1234.5, 987}}) {
        b->setPosition(at.x, at.y);
        auto t = tiles(b);
        EXPECT_TRUE(covers(t, 30, 20, 200, 100)) << at.x << "," << at.y;
        // No more than one spare row and column around the view.
        EXPECT_LE(t.size(), size_t(9 * 7));
        for (const Point& p : t) {
            // fmod keeps the sign of its first argument, so adding 30 and reducing again brings
            // negative distances into 0..30 before the comparison.
            EXPECT_DOUBLE_EQ(std::fmod(std::fmod(p.x - at.x, 30) + 30, 30), 0);
        }
    }
}

TEST_F(Backdrops, ScrollFactorRepeatAndSpacing) {
    auto b = std::make_shared<Backdrop>(tile, 0.5, 0, false, true, 10, 5);
    b->setPosition(40, 0);
    engine::G::camera()->scroll = {100, 300};
    auto t = tiles(b);
    // One column, at 40 − 100 × 0.5; rows every 20 + 5 regardless of the vertical scroll.
    ASSERT_FALSE(t.empty());
    for (const Point& p : t) {
        EXPECT_DOUBLE_EQ(p.x, -10);
        EXPECT_DOUBLE_EQ(std::fmod(std::fmod(p.y, 25) + 25, 25), 0);
    }
    // Rows 25 apart fill the height of 100 exactly: 100 / 25 = 4.
    EXPECT_EQ(t.size(), 4u);
}

TEST_F(Backdrops, ZoomedOutViewsNeedMoreTilesAndAngleIsIgnored) {
    auto b = std::make_shared<Backdrop>(tile);
    size_t plain = tiles(b).size();
    engine::G::camera()->zoom = 0.5;
    h.step();
    // At zoom 0.5 the view spans 400 × 200, four times the area; spare tiles make the ratio
    // inexact, so the test asks only for more than three.
    EXPECT_GT(b->lastTileCount(), int(plain) * 3);
    engine::G::camera()->zoom = 1;

    b->angle = 45;
    h.step();
    auto d = h.cameraDraws();
    ASSERT_FALSE(d.empty());
    // Corners 0 and 1 are the ends of the top edge, so equal y means that the tile is not turned.
    EXPECT_DOUBLE_EQ(d[0].corners[0].y, d[0].corners[1].y);
    b->rotateTiles = true;
    h.step();
    d = h.cameraDraws();
    EXPECT_NE(d[0].corners[0].y, d[0].corners[1].y);
    EXPECT_EQ(b->angle, 45);
}

TEST_F(Backdrops, MissingImageDrawsNothing) {
    auto b = std::make_shared<Backdrop>(std::shared_ptr<engine::BitmapData>());
    EXPECT_TRUE(tiles(b).empty());
    auto tiny = std::make_shared<engine::BitmapData>(1, 1);
    auto dust = std::make_shared<Backdrop>(tiny);
    // Tiles a millionth of a pixel wide would need 200 million columns, so the tile count has to
    // be bounded for the draw to finish.
    dust->scale = {1e-6, 1e-6};
    h.game().state()->add(dust);
    h.step();
    EXPECT_LE(dust->lastTileCount(), 20000);
}

} // namespace
