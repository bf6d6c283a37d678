// The pixels a quad covers inside a rectangle, and whether it covers all of it.
#include "engine/gfx/quad_area.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

engine::Quad quad(double w, double h, engine::Matrix m) {
    engine::Quad q;
    q.source = {0, 0, w, h};
    q.matrix = m;
    return q;
}

engine::Matrix turned(double degrees, double tx, double ty) {
    engine::Matrix m;
    m.rotate(degrees).translate(tx, ty);
    return m;
}

TEST(QuadArea, ClippedAreaOfPlainScaledAndTurnedQuads) {
    const engine::Rect clip{0, 0, 100, 50};
    struct Case {
        const char* name;
        engine::Quad q;
        double area;
    } cases[] = {
        {"inside", quad(10, 10, {1, 0, 0, 1, 5, 5}), 100},
        {"over the right edge", quad(10, 10, {1, 0, 0, 1, 95, 5}), 50},
        {"outside", quad(10, 10, {1, 0, 0, 1, 100, 0}), 0},
        {"mirrored and scaled", quad(10, 10, {-2, 0, 0, 1, 10, 0}), 100},
        {"larger than the clip", quad(10, 10, {50, 0, 0, 50, -100, -100}), 5000},
        // A square of side 10 turned 45°, standing on a corner, its middle on the top edge.
        {"turned over the top edge", quad(10, 10, turned(45, 50, -std::sqrt(50.0))), 50},
        {"turned inside", quad(10, 10, turned(30, 40, 20)), 100},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::clippedArea(c.q, clip), c.area, 1e-9) << c.name;
    }
}

TEST(QuadArea, CoversOnlyWhenEveryCornerOfTheAreaIsInside) {
    const engine::Rect area{0, 0, 100, 50};
    EXPECT_TRUE(engine::quadCovers(quad(100, 50, {}), area));
    EXPECT_TRUE(engine::quadCovers(quad(10, 10, {-11, 0, 0, 6, 105, -2}), area));
    EXPECT_FALSE(engine::quadCovers(quad(100, 49, {}), area));
    EXPECT_FALSE(engine::quadCovers(quad(10, 10, {1, 0, 0, 1, 5, 5}), area));
    // Turned by a few degrees, a quad just as large leaves corners bare; a much larger one not.
    EXPECT_FALSE(engine::quadCovers(quad(100, 50, turned(3, 0, 0)), area));
    EXPECT_TRUE(engine::quadCovers(quad(300, 300, turned(3, -50, -120)), area));
    EXPECT_FALSE(engine::quadCovers(quad(0, 0, {}), area));
}

} // namespace
