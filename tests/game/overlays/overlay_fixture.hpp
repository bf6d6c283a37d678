#pragma once

// A song's surroundings for the overlay tests: the generated content pack loaded as start-up
// loads it (from the runnable tree as working directory, fonts registered), sounds on the null
// device (advancing with the stepped time), an empty save record, fresh players, scripted keys, and
// a headless game stepped frame by frame.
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
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/ManifestResources.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace overlay_test {

constexpr double frame = 1.0 / 60;

// Stands in for the main sprite's frame-rate cap.
class RecordingCap : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double cap) override {
        caps.push_back(cap);
        current = cap;
    }
    double getFPSCap() const override { return current; }
    void changeFPSColor(engine::Color) override {}
    double current = 120;
    std::vector<double> caps;
};

// A gameplay state that only stands there: the running session the overlays open over, without
// building a song.
class QuietSession : public PlayState {
public:
    void create() override { instance = this; }
    void update(double elapsed) override { engine::State::update(elapsed); }
};

// The screen a switch led to: a menu's name, "session" for a gameplay state.
inline std::string screenName(const std::shared_ptr<engine::State>& state) {
    if (std::dynamic_pointer_cast<StoryMenuState>(state)) {
        return "STORY MODE";
    }
    if (std::dynamic_pointer_cast<PlayState>(state)) {
        return "session";
    }
    if (std::dynamic_pointer_cast<FreeplayState>(state)) {
        return "FREEPLAY";
    }
    if (std::dynamic_pointer_cast<MainMenuState>(state)) {
        return "MAIN MENU";
    }
    return state ? "other" : "none";
}

// Counts sounds started from the sound list between two looks, so a one-shot counts once even
// after it ended.
class SoundWatch {
public:
    // Listed sounds of `key` not seen by an earlier call.
    int fresh(const std::string& key) {
        int n = 0;
        for (const auto& sound : engine::G::sound().list().members()) {
            if (sound && sound->exists() && sound->data() &&
                sound->data()->name().find(key) != std::string::npos &&
                std::find(seen_.begin(), seen_.end(), sound) == seen_.end()) {
                seen_.push_back(sound);
                ++n;
            }
        }
        return n;
    }

private:
    // Held, so a new sound never reuses the address of one counted before.
    std::vector<std::shared_ptr<engine::Sound>> seen_;
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        originalDir_ = std::filesystem::current_path();
        std::filesystem::current_path(ZESTREL_ROOT_DIR);
        for (std::string_view font : ManifestResources::fonts) {
            engine::Fonts::registerFont(std::string(font));
        }
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(false);
        engine::Input::install();
        resetShell();
        cap = std::make_shared<RecordingCap>();
        MusicBeatState::setFrameCounterHost(cap);
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR "/");
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") +
                                                      name + ".json");
            ASSERT_TRUE(engine::Assets::loadLibraryNow(name)) << name;
        }
        engine::G::sound().useNullDevice(48000, true);
        // Timers and tweens of earlier tests' screens are gone, as after a state switch.
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        engine::G::fxRandom().setSeed(7);
        engine::G::random().setSeed(11);
        engine::Random::uniformStream().setSeed(13);
    }
    void TearDown() override {
        game.reset();
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        MusicBeatState::setFrameCounterHost(nullptr);
        engine::G::sound().reset();
        engine::Assets::reset();
        resetShell();
        engine::Input::uninstall();
        engine::Input::shutdown();
        engine::G::gamepads().setSystemDevices(true);
        std::filesystem::current_path(originalDir_);
    }

    static void resetShell() {
        engine::G::save().data() = engine::Value::map();
        PlayState::SONG.reset();
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 1;
        PlayState::loadRep = false;
        PlayState::rep.reset();
        PlayState::inResults = false;
        PlayState::startTime = 0;
        PlayState::songOffset = 0;
        PlayState::isSM = false;
        PlayState::pathToSm.reset();
        PlayState::luaModchart.reset();
        PlayState::hero.reset();
        PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::misses = 0;
        PlayState::campaignSicks = PlayState::campaignGoods = PlayState::campaignBads = 0;
        PlayState::campaignMisses = 0;
        PlayState::highestCombo = 0;
        PlayerSettings::player1.reset();
        PlayerSettings::player2.reset();
        PlayerSettings::numPlayers = 0;
        KeyBinds::gamepad = false;
        Paths::currentLevel.reset();
        // As the level switch before every song leaves it.
        Paths::setCurrentLevel("week1");
        Conductor::changeBPM(100);
        Conductor::songPosition = 0;
        Conductor::safeFrames = 10;
        Conductor::bpmChangeMap.clear();
        TimingStruct::clearTimings();
    }

    template <typename S = engine::State> std::shared_ptr<S> start() {
        game.reset();
        game = zestrel::test::HeadlessGame::with<S>();
        return game->state<S>();
    }

    // One frame; keys given are pressed at its start and released before the next one.
    void step(std::initializer_list<int> keys = {}, double elapsed = frame) {
        for (int key : keys) {
            engine::Input::inject(engine::scripted::keyDown(key));
        }
        engine::Input::feedInjected();
        game->step(elapsed);
        for (int key : keys) {
            engine::Input::inject(engine::scripted::keyUp(key));
        }
    }
    // A press and a frame with the key up, so the same key can be pressed again.
    void tap(int key) {
        step({key});
        step();
    }
    void steps(int count, double elapsed = frame) {
        for (int i = 0; i < count; ++i) {
            step({}, elapsed);
        }
    }
    void holdKey(int key) { engine::Input::inject(engine::scripted::keyDown(key)); }
    void releaseKey(int key) { engine::Input::inject(engine::scripted::keyUp(key)); }

    static std::shared_ptr<SongData> song(const std::string& name, double speed = 2.5) {
        auto data = std::make_shared<SongData>();
        data->song = name;
        data->speed = speed;
        return data;
    }

    engine::Value& save() { return engine::G::save().data(); }

    // The running session, with an overlay opened over it in the next frame.
    std::shared_ptr<QuietSession> session() { return start<QuietSession>(); }
    template <typename O> std::shared_ptr<O> openOver(std::shared_ptr<O> overlay) {
        game->game().state()->openSubState(overlay);
        step();
        return overlay;
    }
    std::string currentScreen() { return screenName(game->game().state()); }

    // Listed sounds whose source names `key`.
    static int listedSounds(const std::string& key) {
        int n = 0;
        for (const auto& sound : engine::G::sound().list().members()) {
            n += sound && sound->exists() && sound->data() &&
                 sound->data()->name().find(key) != std::string::npos;
        }
        return n;
    }

    // Files the test writes go to a fresh working directory; assets still come from the pack.
    void useScratchFolder() { std::filesystem::current_path(scratch.root()); }
    testing_assets::TempTree scratch;

    std::shared_ptr<RecordingCap> cap;
    std::unique_ptr<zestrel::test::HeadlessGame> game;

private:
    std::filesystem::path originalDir_;
};

// The same with a chart of the pack chosen and a quiet session running, for the screens that
// start the song again.
class SongOverlayTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        PlayState::SONG = Song::loadFromJson("xbeat", "xbeat");
        running = session();
    }
    void TearDown() override {
        running.reset();
        OverlayTest::TearDown();
    }

    std::shared_ptr<QuietSession> running;
    SoundWatch sounds;
};

} // namespace overlay_test
