/*
 * Base for tests that start the application and look at it while it runs. A test assigns the
 * callbacks it needs, calls run(), and then checks what the callbacks copied out. Within a run the
 * order is beforePreload, the application's own preload, afterPreload, then atFrame after the
 * frames until the last one asks for the exit; atPresenceStart, atPresenceStop and atResize fire
 * when the presence backend is started or stopped or the stage sends a resize. The shell keeps its
 * state in statics that outlive a run, so SetUp and TearDown both reset it.
 */
#pragma once

// Runs the whole start-up road in this process: the real application on SDL's offscreen driver,
// a small pack of its own, a save folder of its own, and a presence backend that records.
#include "tests/support/temp_tree.hpp"

#include "engine/app/app.hpp"
#include "engine/app/event.hpp"
#include "engine/app/fatal.hpp"
#include "engine/app/message_box.hpp"
#include "engine/assets/assets.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/save/save.hpp"
#include "game/menus/Caching.hpp"
#include "game/menus/TitleState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/ApplicationMain.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/PlayerSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class StartupTest : public ::testing::Test {
protected:
    // Forwards the backend's start and stop to the owning test. It holds a plain reference, which
    // is why TearDown takes the backend out before the fixture is destroyed.
    class RecordingPresence : public DiscordBackend {
    public:
        explicit RecordingPresence(StartupTest& test) : test_(test) {}
        void start() override {
            if (test_.atPresenceStart) {
                test_.atPresenceStart();
            }
        }
        void stop() override {
            if (test_.atPresenceStop) {
                test_.atPresenceStop();
            }
        }

    private:
        StartupTest& test_;
    };

    void SetUp() override {
        // The working directory belongs to the whole process; it is noted here so that TearDown
        // can put it back for the next test.
        originalDir_ = std::filesystem::current_path();
        // For songs this writes {"name": "songs", "root": "assets/songs/"}, while default has its
        // root at assets/ itself.
        for (std::string name : {"songs", "shared", "sm", "default"}) {
            std::string root = name == "default" ? "assets/" : "assets/" + name + "/";
            pack.write("manifest/" + name + ".json",
                       R"({"name": ")" + name + R"(", "root": ")" + root + R"("})");
        }
        pack.write("assets/data/introText.txt", "hi--there");
        engine::Assets::reset();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::G::save().setBaseFolder(saves.root());
        engine::G::save().data() = engine::Value::map();
        resetShell();
        DiscordClient::setBackend(std::make_shared<RecordingPresence>(*this));
        // Boxes are recorded with caption and text joined, so a fatal error reads "Error: Invalid
        // Cast" in boxes.
        engine::setMessageBoxHook(
            [this](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
                boxes.push_back(caption + ": " + text);
            });
    }
    void TearDown() override {
        engine::setMessageBoxHook({});
        DiscordClient::setBackend(nullptr);
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
        engine::G::save().setBaseFolder("");
        engine::G::save().data() = engine::Value::map();
        resetShell();
        engine::Assets::reset();
        std::filesystem::current_path(originalDir_);
    }

    static void resetShell() {
        PlayerSettings::player1.reset();
        PlayerSettings::player2.reset();
        PlayerSettings::numPlayers = 0;
        KeyBinds::gamepad = false;
        Main::watermarks = true;
        resetScreens();
    }
    // Each run starts as a fresh program: the title's intro and its transitions again.
    static void resetScreens() {
        TitleState::initialized = false;
        engine::State::defaultTransIn.reset();
        engine::State::defaultTransOut.reset();
    }

    // Runs the application through the entry's fatal path; at frame `lastFrame` it asks for
    // the exit with `code`.
    int run(const engine::Value& config = engine::Value(), int lastFrame = 3, int code = 0) {
        // A test may call run() more than once, and SetUp does not run in between.
        resetScreens();
        return engine::runGuarded([&] {
            return ApplicationMain::create(config, [&](engine::AppConfig& app) {
                app.baseDirectory = pack.root();
                // Copied before the member is replaced: the new preload calls the old one, and
                // going through app.preload would make it call itself without end.
                auto preload = app.preload;
                app.preload = [this, preload] {
                    if (beforePreload) {
                        beforePreload();
                    }
                    preload();
                    engine::App::current()->stage().addEventListener(engine::Event::RESIZE,
                                                                     [this](engine::Event&) {
                                                                         if (atResize) {
                                                                             atResize();
                                                                         }
                                                                     });
                    if (afterPreload) {
                        afterPreload();
                    }
                };
                app.afterFrame = [this, lastFrame, code](int frame) {
                    // The test's callback comes first, so a change it makes on the last frame is
                    // in place before the exit is asked for.
                    if (atFrame) {
                        atFrame(frame);
                    }
                    if (frame == lastFrame) {
                        engine::App::current()->exit(code);
                    }
                };
            });
        });
    }

    // Meant for use inside the callbacks: no application is current once a run has ended on the
    // fatal path.
    static engine::App& app() { return *engine::App::current(); }

    std::function<void()> beforePreload, afterPreload, atPresenceStart, atPresenceStop, atResize;
    std::function<void(int)> atFrame;

    testing_assets::TempTree pack;
    testing_assets::TempTree saves;
    std::vector<std::string> boxes;

private:
    std::filesystem::path originalDir_;
};
