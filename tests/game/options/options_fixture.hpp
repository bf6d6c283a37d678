#pragma once

// Shared set-up of the options tests: a fresh save record with the start-up defaults, player
// one's controls, scripted input, a recording stand-in for the main sprite's frame counter, the
// generated content pack, a save slot in a temp folder, and a headless game stepped frame by
// frame.
#include "../beat/beat_fixture.hpp"
#include "tests/support/temp_tree.hpp"

#include "engine/app/hooks.hpp"
#include "engine/app/services.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/options/OptionsLinks.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TimingStruct.hpp"
#include "game/shell/TobrenEngineData.hpp"
#include "tests/support/content_pack.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace options_test {

// The beat tests' stand-in for the main sprite, with the counter's visibility as well.
class RecordingCounter : public beat_test::RecordingCounterHost {
public:
    void toggleFPS(bool shown) override { visible.push_back(shown); }

    std::vector<bool> visible;
};

// The shell's statics and the save record, and what the options screens keep besides.
inline void resetStatics() {
    beat_test::resetShellStatics();
    KeyBinds::gamepad = false;
    Highscore::songScores.clear();
    Highscore::songCombos.clear();
    options_links::storyWeeksUnlocked().clear();
    options_links::setRefreshRateSource(nullptr);
}

// The start-up road of the settings: player one, then the defaults.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input reset of a state switch or an opened menu comes with the services.
        engine::installEngineServices();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::Input::install();
        resetStatics();
        counter = std::make_shared<RecordingCounter>();
        MusicBeatState::setFrameCounterHost(counter);
        options_links::setRefreshRateSource([this] { return refreshRate; });
        PlayerSettings::init();
        TobrenEngineData::initSave();
        counter->caps.clear();
    }
    void TearDown() override {
        game.reset();
        MusicBeatState::setFrameCounterHost(nullptr);
        resetStatics();
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
    }

    static engine::Value& save() { return engine::G::save().data(); }

    int refreshRate = 144;
    std::shared_ptr<RecordingCounter> counter;
    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

// A headless game over the generated content pack, with a save slot of its own and scripted
// keys, buttons and mouse.
class ScreenTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        ASSERT_EQ(zestrel::test::loadContentPack(), "");
        engine::G::sound().useNullDevice(48000, false);
        engine::G::fxRandom().setSeed(7);
        engine::G::save().setBaseFolder(saves.root());
        // Binding reads the (absent) file, so the record is put back afterwards.
        engine::Value settings = save();
        ASSERT_TRUE(engine::G::save().bind("options"));
        save() = settings;
    }
    void TearDown() override {
        OptionsTest::TearDown();
        engine::G::save().setBaseFolder("");
        engine::G::sound().reset();
        engine::Assets::reset();
    }

    template <typename S> std::shared_ptr<S> start() {
        game.reset();
        game = zestrel::test::HeadlessGame::with<S>();
        return game->state<S>();
    }

    // One frame of the game after these events arrive.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& event : events) {
            engine::Input::inject(event);
        }
        engine::Input::feedInjected();
        game->step();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Down in one frame, up in the next.
    void tap(int key) {
        frame({engine::scripted::keyDown(key)});
        frame({engine::scripted::keyUp(key)});
    }
    void tapButton(int pad, int button) {
        frame({engine::scripted::buttonDown(pad, button)});
        frame({engine::scripted::buttonUp(pad, button)});
    }
    // Before the game starts the input update runs on its own.
    void connectGamepad(int pad = 0) {
        if (game) {
            frame({engine::scripted::gamepadAdded(pad)});
            return;
        }
        engine::Input::inject(engine::scripted::gamepadAdded(pad));
        engine::Input::feedInjected();
        engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    }

    // The save file as flushed, parsed back.
    engine::Value savedFile() {
        engine::Save reader;
        reader.setBaseFolder(saves.root());
        EXPECT_TRUE(reader.bind("options"));
        return reader.data();
    }

    testing_assets::TempTree saves;
};

} // namespace options_test
