/*
 * Gives screen tests a private game folder and drives the game frame by frame. SetUp redirects
 * process-wide state (working directory, input, sound, random numbers, assets, saved settings) and
 * TearDown puts it back in an order that lets the game go first. A test calls start() with a state
 * type, then sends keys through tap() or keyFrame(), which inject events and step one frame, or
 * waits with stepUntil(). The game exists only after start(), so the helpers that step it or ask
 * for its state need that call first.
 */
#pragma once

// A game folder of the test's own for the screens of these tests: a copy of the generated
// content pack (so the test may add replays, charts and StepMania folders to it) that is both
// the working directory and the asset base, the libraries loaded as start-up loads them, player
// one's controls, sounds on a null device, scripted input, alerts recorded, and a headless game.
#include "sm_text.hpp"
#include "tests/support/temp_tree.hpp"

#include "engine/assets/assets.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/scripted.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/fonts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/ManifestResources.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/game_statics.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stepmania_test {

inline void resetStatics() {
    test_support::resetGameStatics();
}

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so it is noted before anything
        // changes it.
        previousDir_ = std::filesystem::current_path();
        namespace fs = std::filesystem;
        for (const char* part : {"manifest", "assets"}) {
            fs::copy(fs::path(ZESTREL_ROOT_DIR) / part, fs::path(folder.path(part)),
                     fs::copy_options::recursive);
        }
        folder.mkdir("assets/replays");
        fs::current_path(folder.root());
        resetStatics();
        for (std::string_view font : ManifestResources::fonts) {
            engine::Fonts::registerFont(std::string(font));
        }
        // Input is shut down before it is installed, so nothing left from an earlier test carries
        // over.
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::Input::install();
        engine::G::sound().useNullDevice(48000, true);
        // Fixed seeds make random choices repeat from run to run.
        engine::G::random().setSeed(11);
        engine::G::fxRandom().setSeed(7);
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(folder.root());
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, engine::AssetStore::manifestPath("./", name));
            // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so it has to
            // cope with a game that was never made.
            ASSERT_NE(engine::Assets::loadLibraryNow(name), nullptr) << name;
        }
        PlayerSettings::init();
        // The defaults must be in the save before the key binds are loaded, and init() has to come
        // before player1 is used.
        applySaveDefaults(engine::G::save().data());
        PlayerSettings::player1->controls->loadKeyBinds();
    }
    void TearDown() override {
        // The game goes first, while the input, sound and assets its states may use are still
        // there.
        game.reset();
        engine::setLogSink({});
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
        engine::G::sound().reset();
        engine::Assets::reset();
        resetStatics();
        // Leaves the temporary folder before the member that owns it is destroyed.
        std::filesystem::current_path(previousDir_);
    }

    template <typename S> std::shared_ptr<S> start() {
        // Drops the old game before the new one is built; assignment alone would have both alive
        // for a moment.
        game.reset();
        game = zestrel::test::HeadlessGame::with<S>();
        return game->state<S>();
    }
    template <typename S> std::shared_ptr<S> current() { return game->state<S>(); }

    // A frame with the keys down, then one with them up again.
    void tap(std::initializer_list<int> keys) {
        keyFrame(keys, true);
        keyFrame(keys, false);
    }
    void keyFrame(std::initializer_list<int> keys, bool down) {
        // All keys are queued before the single feed and step, so they change together in one
        // frame.
        for (int key : keys) {
            engine::Input::inject(down ? engine::scripted::keyDown(key)
                                       : engine::scripted::keyUp(key));
        }
        engine::Input::feedInjected();
        game->step();
    }
    template <typename Done> bool stepUntil(Done&& done, int frames = 120) {
        // The condition is tested before each frame, so one that already holds costs no step. The
        // test after the loop lets the last frame count too.
        for (int frame = 0; frame < frames && !done(); ++frame) {
            game->step();
        }
        return done();
    }
    // Listed sounds whose name holds `part`.
    static int soundsNamed(std::string_view part) {
        int count = 0;
        for (const auto& sound : engine::G::sound().list().members()) {
            count += sound && sound->exists() && sound->data() &&
                     sound->data()->name().find(part) != std::string::npos;
        }
        return count;
    }

    testing_assets::TempTree folder;
    sm_test::AlertRecorder recorder;
    std::unique_ptr<zestrel::test::HeadlessGame> game;

private:
    std::filesystem::path previousDir_;
};

} // namespace stepmania_test
