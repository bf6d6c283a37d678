// The hit graph: its scales from the replay's safe frames, its labels, and its drawing rasterised
// into a bitmap, pixels checked (a PNG of it goes to the test output folder).
#include "overlay_fixture.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "game/actors/OFLSprite.hpp"
#include "game/overlays/HitGraph.hpp"
#include "game/overlays/Replay.hpp"

#include <cmath>

namespace {

using engine::Color;

class HitGraphTest : public overlay_test::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        PlayState::rep = std::make_shared<Replay>("na");
        engine::G::sound().playMusic(Paths::instrumentalPath("xbeat"));
        length = engine::G::sound().music()->length();
        ASSERT_GT(length, 1000);
    }
    static uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }
    static uint32_t alphaOf(uint32_t argb) { return argb >> 24; }

    double length = 0;
};

TEST_F(HitGraphTest, ScalesFollowTheSafeFrames) {
    struct Case {
        int sf;
        double max;
        std::string late, early;
        double top, bottom; // the ±166 bands
    };
    const Case cases[] = {
        {10, 261, "Late (166ms)", "Early (-166ms)", 240 - (427.0 / 522) * 240 - 1,
         240 - (95.0 / 522) * 240 - 1},
        {6, 195, "Late (100ms)", "Early (-100ms)", 240 - (295.0 / 390) * 240 - 1,
         240 - (95.0 / 390) * 240 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sf);
        PlayState::rep->replay.set("sf", c.sf);
        HitGraph graph(780, 45, 495, 240);
        EXPECT_EQ(graph.maxValue, c.max);
        EXPECT_EQ(graph.minValue, -c.max);
        EXPECT_DOUBLE_EQ(graph.x, 780);
        ASSERT_EQ(graph.numChildren(), 3);
        // Late offsets are plotted higher: the top label names the late half.
        EXPECT_EQ(graph.childAt<engine::TextField>(0)->text(), c.late);
        EXPECT_DOUBLE_EQ(graph.childAt<engine::TextField>(0)->y, 10);
        EXPECT_EQ(graph.childAt<engine::TextField>(1)->text(), c.early);
        EXPECT_DOUBLE_EQ(graph.childAt<engine::TextField>(1)->y, 220);
        EXPECT_LT(graph.fitY(100), graph.fitY(-100));
        EXPECT_EQ(graph.childAt(2), graph.axis());
        EXPECT_DOUBLE_EQ(graph.axis()->x, 10);
        // The bands scale with the safe zone: ±166 of the table lands on ±safe.
        const double safe = c.max - 95;
        EXPECT_NEAR(graph.fitY(166 * safe / 166), c.top, 1e-9);
        EXPECT_NEAR(graph.fitY(-166 * safe / 166), c.bottom, 1e-9);
        EXPECT_DOUBLE_EQ(graph.fitY(0), 119);
        EXPECT_DOUBLE_EQ(graph.fitY(c.max), -1);
    }
    PlayState::rep->replay.set("sf", 10);
    HitGraph graph(0, 0, 495, 240);
    EXPECT_NEAR(graph.fitY(166), 42.67, 0.01);
    EXPECT_NEAR(graph.fitY(-166), 195.33, 0.01);
}

TEST_F(HitGraphTest, DrawsBandsPointsAndMarkersIntoABitmap) {
    save().set("inputShow", true);
    auto analysis = std::make_shared<Analysis>();
    analysis->anaArray.emplace_back(length * 0.5, Ana::NoteRef{0, 3, 0}, true, "sick", 3);
    analysis->anaArray.emplace_back(-5, std::nullopt, false, "miss", 1);
    PlayState::rep->replay.ana = analysis;

    auto graph = std::make_shared<HitGraph>(780, 45, 495, 240);
    ASSERT_TRUE(graph->showInput);
    const std::pair<const char*, double> points[] = {
        {"sick", 0.2}, {"good", 0.3}, {"bad", 0.4}, {"shit", 0.6}, {"miss", 0.7}, {"odd", 0.8},
    };
    const double offsets[] = {0, 45, -90, 135, -166, 100};
    for (size_t i = 0; i < std::size(points); ++i) {
        graph->addToHistory(offsets[i], std::string(points[i].first), length * points[i].second);
    }
    graph->addToHistory(20, std::nullopt, length * 0.9);
    graph->update();

    engine::BitmapData bitmap(520, 240, true, 0);
    bitmap.draw(*graph);
    bitmap.image().savePNG(ZESTREL_TEST_OUTPUT_DIR "/hit_graph.png");

    // Everything is placed across by the graph's width: bands and axes span 9.5 to 506.5.
    EXPECT_DOUBLE_EQ(graph->width(), 497);
    const uint32_t fills[] = {0x00FFFF, 0x00FF00, 0xFF0000, 0x8B0000, 0x580000, 0xFFFFFF};
    for (size_t i = 0; i < std::size(fills); ++i) {
        SCOPED_TRACE(points[i].first);
        const int x = int(std::floor(graph->fitX(length * points[i].second)));
        const int y = int(std::floor(graph->fitY(offsets[i])));
        // Inside its black outline the square has its judgement's colour.
        EXPECT_EQ(bitmap.getPixel32(x + 2, y + 2), 0xFF000000 | fills[i]);
        EXPECT_EQ(bitmap.getPixel32(x, y + 2), 0xFF000000u);
    }
    // No judgement at all: white.
    const int nx = int(std::floor(graph->fitX(length * 0.9)));
    EXPECT_EQ(bitmap.getPixel32(nx + 2, int(std::floor(graph->fitY(20))) + 2), 0xFFFFFFFFu);

    // The key press: a 2 × 2 marker, all outline, at the lane's height past the axis.
    const int mx = int(std::floor(11 + graph->fitX(length * 0.5)));
    const int my = int(std::floor(graph->fitY(75)));
    EXPECT_EQ(bitmap.getPixel32(mx, my), 0xFF000000u);

    // The zero line of the axis layer: white at half alpha, 10 px in.
    const uint32_t axis = bitmap.getPixel32(300, 120);
    EXPECT_EQ(rgb(axis), 0xFFFFFFu);
    EXPECT_NEAR(alphaOf(axis), 128, 2);
    const uint32_t vertical = bitmap.getPixel32(10, 60);
    EXPECT_EQ(rgb(vertical), 0xFFFFFFu);

    // The +45 band: one row of green fill under its faint black outline (alpha 0.3), and the
    // outline's lower edge alone below it.
    const int band = int(std::floor(graph->fitY(45)));
    const uint32_t fill = bitmap.getPixel32(200, band);
    EXPECT_EQ(alphaOf(fill), 255u);
    EXPECT_EQ(fill & 0xFF00FFu, 0u);
    EXPECT_NEAR((fill >> 8) & 0xFF, 0.7 * 255, 2);
    EXPECT_EQ(bitmap.getPixel32(200, band + 1) & 0xFFFFFF, 0u);
    EXPECT_NEAR(alphaOf(bitmap.getPixel32(200, band + 1)), 0.3 * 255, 2);
    EXPECT_EQ(bitmap.getPixel32(5, band), 0u) << "bands start past the axis";

    // The labels show in white near the top and bottom left corners.
    int labelPixels = 0;
    for (int y = 10; y < 26; ++y) {
        for (int x = 10; x < 110; ++x) {
            labelPixels += alphaOf(bitmap.getPixel32(x, y)) > 128;
        }
    }
    EXPECT_GT(labelPixels, 40);
}

TEST_F(HitGraphTest, WithoutInputShownNoMarkerIsDrawn) {
    auto analysis = std::make_shared<Analysis>();
    analysis->anaArray.emplace_back(length * 0.5, std::nullopt, false, "miss", 0);
    PlayState::rep->replay.ana = analysis;
    HitGraph graph(0, 0, 495, 240);
    ASSERT_FALSE(graph.showInput);
    graph.update();
    engine::BitmapData bitmap(520, 240, true, 0);
    bitmap.draw(graph);
    const int mx = int(std::floor(11 + graph.fitX(length * 0.5)));
    const int my = int(std::floor(graph.fitY(0)));
    EXPECT_EQ(bitmap.getPixel32(mx, my), 0u);
    EXPECT_EQ(rgb(bitmap.getPixel32(mx, my + 1)), 0xFFFFFFu) << "the zero line just below";
}

TEST_F(HitGraphTest, APointAtTimeZeroSitsLeftOfTheAxis) {
    HitGraph graph(0, 0, 495, 240);
    graph.addToHistory(0, std::string("sick"), 0);
    graph.update();
    engine::BitmapData bitmap(520, 240, true, 0);
    bitmap.draw(graph);
    EXPECT_EQ(bitmap.getPixel32(2, 121), 0xFF00FFFFu);
    EXPECT_EQ(bitmap.getPixel32(0, 120), 0xFF000000u);
}

TEST_F(HitGraphTest, TheResultsSpriteCopiesTheDrawing) {
    auto graph = std::make_shared<HitGraph>(780, 45, 495, 240);
    auto sprite = std::make_shared<OFLSprite>(770, 45, 460, 240, graph);
    graph->addToHistory(0, std::string("good"), length * 0.5);
    graph->update();
    sprite->update(overlay_test::frame);
    const int x = int(std::floor(graph->fitX(length * 0.5)));
    EXPECT_EQ(sprite->pixels()->getPixel32(x + 2, 121), 0xFF00FF00u);
}

} // namespace
