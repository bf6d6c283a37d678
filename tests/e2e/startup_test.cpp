/*
 * Checks the start-up as a whole: its order, the window and stage it makes, how settings take
 * effect, and the ways a run can end. Each test hangs lambdas on the fixture's callbacks, lets
 * run() carry the application to its end, and compares what the lambdas noted with fixed values.
 * Stage, window and game are read inside the callbacks because that is when the application is
 * alive. Settings go in either through the config passed to run() or through a save file written
 * beforehand.
 */
#include "startup_fixture.hpp"

#include "engine/gfx/image.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/input/scripted.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/json.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/ManifestResources.hpp"
#include "tests/support/image_compare.hpp"

#include <set>

namespace {

TEST_F(StartupTest, RunsTheStartUpRoadInOrder) {
    // Each callback appends one line, so the final comparison checks the order of the steps as
    // well as their content, and a step that fired twice would fail it too.
    std::vector<std::string> trace;
    afterPreload = [&] {
        int loaded = 0;
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            loaded += engine::Assets::hasLibrary(name) ? 1 : 0;
        }
        // The root is still empty here; main is added later, so the resize line counts 1.
        trace.push_back("libraries " + std::to_string(loaded) + ", root children " +
                        std::to_string(app().root().numChildren()));
    };
    // Set-up has added the game, whose first state ran its create, and not yet the counter.
    atPresenceStart = [&] {
        auto main = Main::current();
        auto state = main->game->state();
        // The cap is cast to int because to_string would write a double as 120.000000.
        trace.push_back(std::string("presence start: ") +
                        (std::dynamic_pointer_cast<Caching>(state) && state->created()
                             ? "caching created"
                             : "no first state") +
                        (engine::G::save().isBound() ? ", save bound" : "") +
                        (PlayerSettings::player1 ? ", player one" : "") + ", cap " +
                        std::to_string(int(main->getFPSCap())) +
                        (main->fpsCounter ? ", counter" : ", no counter"));
    };
    atResize = [&] {
        auto main = Main::current();
        // The order of the children is checked by address: child 0 must be the game itself and
        // child 1 the counter.
        trace.push_back("resize: root children " + std::to_string(app().root().numChildren()) +
                        ", game " + (main->game.get() == main->childAt(0).get() ? "first" : "?") +
                        ", counter " +
                        (main->fpsCounter.get() == main->childAt(1).get() ? "second" : "?"));
    };
    // A change made without its own flush must still reach the file.
    atFrame = [&](int frame) {
        // Frame 3 is also the frame on which run() asks for the exit, so the value has to be
        // written during the shutdown.
        if (frame == 3) {
            engine::G::save().data().set("death", 5);
        }
    };
    atPresenceStop = [&] {
        // Read from the file and not from memory: by the time presence stops, the save must
        // already be on disk.
        bool flushed = saves.read("zestrel.json").find("\"death\": 5") != std::string::npos;
        trace.push_back(std::string("presence stop: ") + (flushed ? "flushed" : "not flushed"));
    };

    // The code asked for has to come back from run(); 7 cannot be mistaken for the ordinary 0.
    EXPECT_EQ(run(engine::Value(), 3, 7), 7);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "libraries 4, root children 0",
                         "presence start: caching created, save bound, player one, cap 120, "
                         "no counter",
                         "resize: root children 1, game first, counter second",
                         "presence stop: flushed",
                     }));

    // With no configuration the manifests sit beside the working directory.
    EXPECT_EQ(ManifestResources::rootPath, "./");
    EXPECT_EQ(ManifestResources::preloadLibraryNames,
              (std::vector<std::string>{"songs", "shared", "sm", "default"}));
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
    for (std::string name : {"songs", "shared", "sm", "default"}) {
        EXPECT_EQ(engine::Assets::store().libraryManifestPath(name),
                  "./manifest/" + name + ".json");
    }

    // This test sets neither fpsCap nor upBind; they are the defaults that start-up puts into an
    // empty save.
    engine::Value saved = engine::json::parse(saves.read("zestrel.json"));
    EXPECT_EQ(saved.get("fpsCap"), engine::Value(120));
    EXPECT_EQ(saved.get("upBind"), engine::Value("W"));
    EXPECT_EQ(saved.get("death"), engine::Value(5));
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_FALSE(PlayerSettings::player2);
    EXPECT_FALSE(KeyBinds::gamepad);
    EXPECT_FALSE(DiscordClient::running());
}

TEST_F(StartupTest, WindowAndApplicationRecords) {
    engine::WindowAttributes attributes;
    int drawableW = 0, drawableH = 0;
    std::vector<std::pair<std::string, std::string>> metadata;
    atResize = [&] {
        attributes = app().attributes();
        metadata = app().config().metadata;
        drawableW = app().window().drawableWidth();
        drawableH = app().window().drawableHeight();
    };
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 720);
    EXPECT_EQ(attributes.title, "Zestrel:Vs Quorvane");
    EXPECT_EQ(attributes.resizable, true);
    EXPECT_EQ(attributes.borderless, false);
    EXPECT_EQ(attributes.fullscreen, false);
    EXPECT_EQ(attributes.hidden, false);
    EXPECT_FALSE(attributes.frameRate);
    EXPECT_FALSE(attributes.x);
    EXPECT_EQ(attributes.context.colorDepth, 32);
    EXPECT_EQ(attributes.context.depth, true);
    EXPECT_EQ(attributes.context.stencil, true);
    // vsync is an optional, so comparing it with false demands a value that is set, where
    // EXPECT_FALSE would pass on an empty one.
    EXPECT_EQ(attributes.context.vsync, false);
    EXPECT_EQ(drawableW, 1280);
    EXPECT_EQ(drawableH, 720);
    std::vector<std::string> keys;
    for (const auto& [key, value] : metadata) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"build", "company", "file", "name", "packageName",
                                              "version"}));
    // The positions follow the sorted keys checked above: 0 is build, 3 is name and 5 is version.
    EXPECT_EQ(metadata[0].second, "19");
    EXPECT_EQ(metadata[3].second, "Zestrel:Vs Quorvane");
    EXPECT_EQ(metadata[5].second, "1.2.0");
}

TEST_F(StartupTest, ConfigurationFieldsOverrideTheWindowAndFitTheGame) {
    struct Seen {
        double zoom = 0;
        int width = 0, height = 0, gWidth = 0, gHeight = 0;
        int stageW = 0, stageH = 0;
        // Starts as true so that the final check fails if the resize callback did not run.
        bool vsync = true;
    } seen;
    atResize = [&] {
        auto main = Main::current();
        seen = {main->zoom,
                main->gameWidth,
                main->gameHeight,
                engine::G::width(),
                engine::G::height(),
                app().stage().stageWidth(),
                app().stage().stageHeight(),
                *app().attributes().context.vsync};
    };
    engine::Value config = engine::Value::map(
        {{"width", 1000}, {"height", 720}, {"vsync", false}, {"unknownField", "ignored"}});
    ASSERT_EQ(run(config), 0);
    EXPECT_EQ(seen.stageW, 1000);
    EXPECT_EQ(seen.stageH, 720);
    // 1000 / 1280 gives the zoom of 0.78125, the smaller ratio, as 720 / 720 is 1. The game keeps
    // its width, 1000 / 0.78125 = 1280, and its height grows to 720 / 0.78125 = 921.6, which
    // becomes 922.
    EXPECT_DOUBLE_EQ(seen.zoom, 0.78125);
    EXPECT_EQ(seen.width, 1280);
    EXPECT_EQ(seen.height, 922);
    EXPECT_EQ(seen.gWidth, 1280);
    EXPECT_EQ(seen.gHeight, 922);
    EXPECT_FALSE(seen.vsync);
}

TEST_F(StartupTest, TheGameUpdatesAt120SoTheCameraFollowGetsItsLerp) {
    int updateRate = 0, drawRate = 0;
    double followLerp = 0;
    // Read on frame 1, before the exit on frame 3, since the camera and the rates belong to the
    // running game.
    atFrame = [&](int frame) {
        if (frame == 1) {
            engine::Game& game = *Main::current()->game;
            updateRate = game.updateRate();
            drawRate = game.drawRate();
            followLerp = engine::G::camera()->followLerp();
        }
    };
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(updateRate, 120);
    EXPECT_EQ(drawRate, 120);
    EXPECT_DOUBLE_EQ(followLerp, 0.5);
}

TEST_F(StartupTest, ErrorWhileTheFirstScreenIsSetUpTakesTheFatalPath) {
    // The settings defaults expect the main sprite as the root's first child.
    afterPreload = [] { app().root().addChild(std::make_shared<engine::DisplaySprite>()); };
    // The extra sprite, added before main, takes child position 0, and the failed cast ends the
    // run with 255 in place of the requested 0.
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Invalid Cast"}));
    EXPECT_EQ(engine::App::current(), nullptr);
}

TEST_F(StartupTest, CancelledExitEndsWithZeroAfterTheShutdownHook) {
    int stops = 0;
    atPresenceStop = [&] { ++stops; };
    atResize = [&] { app().onExit().add([](int) { engine::App::current()->onExit().cancel(); }); };
    // The exit asked for on frame 2 carries code 9. The cancelling handler keeps that code from
    // being returned, yet the application still ends and stops presence once.
    EXPECT_EQ(run(engine::Value(), 2, 9), 0);
    EXPECT_EQ(stops, 1);
}

TEST_F(StartupTest, ConnectedGamepadKeepsOnlyTheSavedBindings) {
    // The pad is injected before the preload so that it is already connected when the controls are
    // built; feeding and one update carry the event into the input state.
    beforePreload = [] {
        engine::Input::inject(engine::scripted::gamepadAdded(0));
        engine::Input::feedInjected();
        engine::Input::update();
    };
    // Sets, because one button may serve several actions and just the distinct ids matter here.
    std::set<int> buttons;
    std::set<int> pads;
    atResize = [&] {
        for (const auto& action : PlayerSettings::player1->controls->digitalActions()) {
            for (const auto& input : action->inputs()) {
                if (input->device() == engine::InputDevice::GAMEPAD) {
                    pads.insert(input->deviceID());
                    buttons.insert(input->inputID());
                }
            }
        }
    };
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(KeyBinds::gamepad);
    EXPECT_EQ(pads, (std::set<int>{0}));
    // The d-pad from the saved names plus A, B and START; no stick and no Y.
    EXPECT_EQ(buttons, (std::set<int>{11, 12, 13, 14, 0, 1, 7}));
    // Removing every pad's inputs leaves the list as it was; the rebind then moves its 0 last.
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, (std::vector<int>{0, 0}));
}

} // namespace

namespace {

// The first screen with the counter, as a player sees it; the picture goes to the test output.
TEST_F(StartupTest, CounterIsShownOnlyWhenTheSettingIsOn) {
    // Two runs in one test; the save file is rewritten before each, because the application takes
    // the setting from it at start-up.
    for (bool fps : {true, false}) {
        saves.write("zestrel.json", fps ? R"({"fps": true})" : R"({"fps": false})");
        std::shared_ptr<engine::Image> shot;
        int counted = -1;
        atFrame = [&](int frame) {
            // Frame 40 gives the counter time to reach a rate above 0. run() gets 40 as its last
            // frame, and atFrame comes before the exit, so the picture is taken while the renderer
            // is alive.
            if (frame == 40) {
                shot = app().renderer().readPixels(nullptr);
                counted = int(Main::current()->getFPS());
            }
        };
        ASSERT_EQ(run(engine::Value(), 40), 0);
        ASSERT_TRUE(shot);
        ZESTREL_SAVE_OUTPUT(*shot, fps ? "startup_fps_on.png" : "startup_fps_off.png");
        // The counter's corner: text when shown, the black background otherwise.
        engine::Image corner(120, 30);
        // Just this corner is copied, because the game's own picture elsewhere may not be black.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 120; ++x) {
                corner.setPixel32(x, y, shot->getPixel32(x, y));
            }
        }
        zestrel::test::Box box = zestrel::test::boundsOfNot(corner, 0xFF000000);
        if (fps) {
            // The counter stands at x 10, y 3; the limits leave 2 pixels and 1 pixel of room for
            // the edges of the glyphs.
            EXPECT_GT(box.width(), 10);
            EXPECT_GE(box.x0, 8);
            EXPECT_GE(box.y0, 2);
            EXPECT_GT(counted, 0);
        } else {
            EXPECT_EQ(box.width(), 0) << box.x0 << "," << box.y0;
        }
    }
}

} // namespace

namespace {

TEST_F(StartupTest, MainHelpersActOnTheStageAndTheCounter) {
    struct Seen {
        double capAfterStart = 0, capAfterSet = 0;
        bool hiddenAtStart = false, shown = false;
        double x = 0, y = 0;
        engine::Color white = 0, green = 0;
        bool watermarks = true;
    } seen;
    // The fps setting is left out on purpose of the check below that the counter starts hidden.
    saves.write("zestrel.json", R"({"fpsCap": 600, "watermark": false, "frames": 5})");
    atResize = [&] {
        auto main = Main::current();
        seen.capAfterStart = main->getFPSCap();
        seen.hiddenAtStart = !main->fpsCounter->visible;
        main->setFPSCap(60);
        seen.capAfterSet = main->getFPSCap();
        main->toggleFPS(true);
        seen.shown = main->fpsCounter->visible;
        seen.x = main->fpsCounter->x;
        seen.y = main->fpsCounter->y;
        seen.white = main->fpsCounter->textColor();
        // The colour is ARGB: alpha FF, then 00FF00, which is the part rgb() gives back below.
        main->changeFPSColor(0xFF00FF00);
        seen.green = main->fpsCounter->textColor();
        seen.watermarks = Main::watermarks;
    };
    ASSERT_EQ(run(), 0);
    // A saved cap above 500 is set back to 120 before it is applied.
    EXPECT_EQ(seen.capAfterStart, 120);
    EXPECT_EQ(seen.capAfterSet, 60);
    EXPECT_TRUE(seen.hiddenAtStart);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 3);
    EXPECT_EQ(seen.white.rgb(), 0xFFFFFFu);
    EXPECT_EQ(seen.green.rgb(), 0x00FF00u);
    EXPECT_FALSE(seen.watermarks);
    // The hit window follows the saved safe frames.
    EXPECT_EQ(Conductor::safeFrames, 5);
}

} // namespace
