#pragma once

// Shared set-up of the menu tests: every static the screens keep between visits put back, the
// save record fresh, scripted input only, sounds on a null device, message boxes recorded, and
// either the generated pack or a small pack of the test's own as the game's folder.
#include "tests/support/temp_tree.hpp"

#include "engine/app/app.hpp"
#include "engine/app/fatal.hpp"
#include "engine/app/message_box.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/transition.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/Caching.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/TitleState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/ApplicationMain.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/game_statics.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace menus_test {

// Rich presence that keeps the details it was given.
class RecordingPresence : public DiscordBackend {
public:
    void start() override {}
    void stop() override {}
    void changePresence(const PresenceUpdate& update) override {
        details.push_back(update.details);
    }
    std::vector<std::string> details;
};

inline void resetMenuStatics() {
    test_support::resetGameStatics();
}

// A game folder of the test's own: the four libraries' manifests and what the test writes.
class SmallPack {
public:
    SmallPack() {
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            const std::string lib(name);
            tree.write("manifest/" + lib + ".json",
                       R"({"name": ")" + lib + R"(", "root": "assets/)" +
                           (lib == "default" ? "" : lib + "/") + R"("})");
        }
    }
    // Copies a file of the generated pack into the same place here.
    void copyFromPack(const std::string& relative, const std::string& to = "") const {
        std::ifstream in(std::string(ZESTREL_ROOT_DIR) + "/" + relative, std::ios::binary);
        EXPECT_TRUE(in) << relative;
        tree.write(to.empty() ? relative : to, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    testing_assets::TempTree tree;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMenuStatics();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::Input::install();
        engine::G::sound().useNullDevice(48000, true);
        engine::G::random().setSeed(11);
        engine::G::fxRandom().setSeed(7);
        engine::setMessageBoxHook(
            [this](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
                alerts.push_back(caption + ": " + text);
            });
        engine::Assets::reset();
    }
    void TearDown() override {
        game.reset();
        engine::setMessageBoxHook({});
        engine::setLogSink({});
        Song::readChartText = &Song::readThroughAssets;
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
        engine::G::sound().reset();
        engine::Assets::reset();
        resetMenuStatics();
    }

    // Registers and loads the four libraries of a game folder, as start-up does, with the
    // players' controls and the setting defaults in place.
    static void useGameFolder(const std::string& root) {
        engine::Assets::setBaseDirectory(root);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
            ASSERT_NE(engine::Assets::loadLibraryNow(name), nullptr) << name;
        }
    }
    static void useGeneratedPack() { useGameFolder(ZESTREL_ROOT_DIR); }
    // What start-up leaves behind: player one and every setting at its default (the frame
    // cap, which needs the running application, is left out).
    static void startPlayers() {
        PlayerSettings::init();
        applySaveDefaults(save());
        PlayerSettings::player1->controls->loadKeyBinds();
        Main::watermarks = save().get("watermark").toBool();
    }

    template <typename S> std::shared_ptr<S> start() {
        game.reset();
        game = zestrel::test::HeadlessGame::with<S>();
        return game->state<S>();
    }
    void startWith(std::function<std::shared_ptr<engine::State>()> first) {
        game.reset();
        game = std::make_unique<zestrel::test::HeadlessGame>(std::move(first));
    }
    template <typename S> std::shared_ptr<S> current() { return game->state<S>(); }

    // A frame in which the keys go down, then one in which they come up again.
    void tap(std::initializer_list<int> keys) {
        press(keys);
        release(keys);
    }
    void press(std::initializer_list<int> keys) { keyFrame(keys, true); }
    void release(std::initializer_list<int> keys) { keyFrame(keys, false); }
    void keyFrame(std::initializer_list<int> keys, bool down) {
        for (int key : keys) {
            engine::Input::inject(down ? engine::scripted::keyDown(key)
                                       : engine::scripted::keyUp(key));
        }
        engine::Input::feedInjected();
        game->step();
    }
    void tapButton(int pad, int button) {
        engine::Input::inject(engine::scripted::buttonDown(pad, button));
        engine::Input::feedInjected();
        game->step();
        engine::Input::inject(engine::scripted::buttonUp(pad, button));
        engine::Input::feedInjected();
        game->step();
    }
    void connectPad(int pad) {
        engine::Input::inject(engine::scripted::gamepadAdded(pad));
        engine::Input::feedInjected();
        game->step();
    }
    // Steps until `done` holds, at most `seconds` of frames; false when it never did.
    template <typename Done> bool stepUntil(Done&& done, double seconds = 10) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (done()) {
                return true;
            }
            game->step();
        }
        return done();
    }
    // Log lines kept from now on.
    void keepLog() {
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    bool logged(std::string_view part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static engine::Value& save() { return engine::G::save().data(); }
    // Listed sounds whose name holds `part` (one-shots stay listed until they end).
    static int soundsPlaying(std::string_view part) {
        int count = 0;
        for (const auto& sound : engine::G::sound().list().members()) {
            if (sound && sound->exists() && sound->data() &&
                sound->data()->name().find(part) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // The whole program on SDL's offscreen driver with `root` as its folder; `onFrame` runs
    // after every presented frame and ends the run by returning false. Returns the exit code.
    // `onStarted` runs once the game and its first screen exist, before the first frame.
    int runProgram(const std::string& root, std::function<bool(int frame)> onFrame,
                   int maxFrames = 3000, std::function<void()> onStarted = {}) {
        const auto originalDir = std::filesystem::current_path();
        // A chat client running on the developer's machine must not see the test's presence.
        DiscordClient::setBackend(std::make_shared<RecordingPresence>());
        int code = engine::runGuarded([&] {
            return ApplicationMain::create(engine::Value(), [&](engine::AppConfig& app) {
                app.baseDirectory = root;
                auto start = app.onStart;
                app.onStart = [start, &onStarted](engine::Stage& stage) {
                    start(stage);
                    if (onStarted) {
                        onStarted();
                    }
                };
                app.afterFrame = [&onFrame, maxFrames](int frame) {
                    if (!onFrame(frame) || frame >= maxFrames) {
                        engine::App::current()->exit(frame >= maxFrames ? 1 : 0);
                    }
                };
            });
        });
        std::filesystem::current_path(originalDir);
        DiscordClient::setBackend(nullptr);
        return code;
    }
    static std::shared_ptr<engine::State> programState() { return Main::current()->game->state(); }

    std::unique_ptr<zestrel::test::HeadlessGame> game;
    std::vector<std::string> alerts;
    std::vector<std::string> logLines;
};

} // namespace menus_test
