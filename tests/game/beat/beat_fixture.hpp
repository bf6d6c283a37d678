#pragma once

// Shared set-up of the beat-state and letter-text tests: the song clock, tempo map, save data
// and player statics put back between tests, a recording stand-in for the main sprite's frame
// counter, and the generated content pack loaded the way start-up loads it.
#include "engine/assets/assets.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/save/save.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/MusicBeatState.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace beat_test {

inline void resetShellStatics() {
    Conductor::bpm = 100;
    Conductor::crochet = 600;
    Conductor::stepCrochet = 150;
    Conductor::songPosition = 0;
    Conductor::bpmChangeMap.clear();
    TimingStruct::clearTimings();
    Paths::currentLevel.reset();
    PlayerSettings::player1.reset();
    PlayerSettings::player2.reset();
    PlayerSettings::numPlayers = 0;
    MusicBeatState::currentColor = 0;
    engine::G::save().data() = engine::Value::map();
}

// Stands in for the main sprite, which exists only inside the running application.
class RecordingCounterHost : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double cap) override {
        caps.push_back(cap);
        current = cap;
    }
    double getFPSCap() const override { return current; }
    void changeFPSColor(engine::Color color) override { colours.push_back(color); }

    double current = 120;
    std::vector<double> caps;
    std::vector<engine::Color> colours;
};

// Statics reset around every test, and the recording frame counter installed.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetShellStatics();
        counter = std::make_shared<RecordingCounterHost>();
        MusicBeatState::setFrameCounterHost(counter);
    }
    void TearDown() override {
        game.reset();
        MusicBeatState::setFrameCounterHost(nullptr);
        resetShellStatics();
    }

    template <typename S> std::shared_ptr<S> start(int width = 1280, int height = 720) {
        game.reset();
        game = zestrel::test::HeadlessGame::with<S>(width, height);
        return game->state<S>();
    }
    engine::Value& save() { return engine::G::save().data(); }

    std::shared_ptr<RecordingCounterHost> counter;
    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

// The four libraries of the generated pack, registered and loaded as start-up does, with
// sounds going to the null audio device and the typing randomness seeded.
class ContentTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") +
                                                      name + ".json");
            ASSERT_TRUE(engine::Assets::loadLibraryNow(name)) << name;
        }
        engine::G::sound().useNullDevice(48000, false);
        engine::G::fxRandom().setSeed(7);
    }
    void TearDown() override {
        ShellTest::TearDown();
        engine::G::sound().reset();
        engine::Assets::reset();
    }
};

} // namespace beat_test
