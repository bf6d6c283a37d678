/*
 * Covers the start-up values: how Main fits the game to the stage, what a new Main holds before it
 * is on a stage, and how PlayStateChangeables copies settings from a save value. The fitting is a
 * pure calculation, while the settings land in static members.
 */
#include "engine/util/value.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/PlayStateChangeables.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MainSpriteTest, FitsTheGameToTheStage) {
    struct Case {
        int stageW, stageH;
        double zoom;
        Main::Fit expected;
    };
    // A zoom of -1 asks for the smaller of the two ratios to 1280x720, and the other side then
    // grows to fill the stage. For 1000x720 the ratios are 0.78125 and 1, so the height becomes
    // 720 / 0.78125 = 921.6, rounded to 922.
    const Case cases[] = {
        {1280, 720, -1, {1, 1280, 720}},
        {1920, 1080, -1, {1.5, 1280, 720}},
        {1000, 720, -1, {0.78125, 1280, 922}},
        {2560, 1080, -1, {1.5, 1707, 720}},
        {640, 720, -1, {0.5, 1280, 1440}},
        // A zoom set beforehand keeps the given size.
        {1920, 1080, 2, {2, 1280, 720}},
        {1000, 720, 1, {1, 1280, 720}},
    };
    for (const Case& c : cases) {
        Main::Fit fit = Main::fitToStage(c.stageW, c.stageH, 1280, 720, c.zoom);
        EXPECT_DOUBLE_EQ(fit.zoom, c.expected.zoom) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(fit.width, c.expected.width) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(fit.height, c.expected.height) << c.stageW << "x" << c.stageH;
    }
}

TEST(MainSpriteTest, StartsWithItsFieldValues) {
    // No stage exists here, so game and fpsCounter are still empty, and the counter calls below
    // must cope with that.
    Main main;
    EXPECT_EQ(main.gameWidth, 1280);
    EXPECT_EQ(main.gameHeight, 720);
    EXPECT_EQ(main.zoom, -1);
    EXPECT_EQ(main.framerate, 120);
    EXPECT_TRUE(main.skipSplash);
    EXPECT_FALSE(main.startFullscreen);
    EXPECT_FALSE(main.game);
    EXPECT_FALSE(main.fpsCounter);
    EXPECT_TRUE(main.initialState);
    // Waits for the stage before it sets the game up.
    EXPECT_TRUE(main.hasEventListener("addedToStage"));
    // The counter helpers are harmless before the set-up.
    main.toggleFPS(true);
    main.changeFPSColor(0xFF00FF00);
    EXPECT_EQ(main.getFPS(), 0);
}

TEST(PlayStateChangeablesTest, CopiesTheSixSettingsWithTheirTypes) {
    // The values use other types than their targets on purpose: 7.9 is cut to 7 frames, and the
    // whole number 2 becomes a double.
    engine::Value data = engine::Value::map({{"downscroll", true},
                                             {"frames", 7.9},
                                             {"scrollSpeed", 2},
                                             {"botplay", true},
                                             {"zoom", 0.75}});
    PlayStateChangeables::copyFromSave(data);
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);
    EXPECT_EQ(PlayStateChangeables::safeFrames, 7);
    EXPECT_EQ(PlayStateChangeables::scrollSpeed, 2.0);
    EXPECT_TRUE(PlayStateChangeables::botPlay);
    // Absent counts as false.
    EXPECT_FALSE(PlayStateChangeables::Optimize);
    EXPECT_EQ(PlayStateChangeables::zoom, 0.75);
}

} // namespace
