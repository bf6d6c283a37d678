#pragma once

// A headless game that plays songs of the generated demo pack: the asset libraries loaded as
// start-up loads them, sounds on the null audio device (advanced by the frames), the save data
// with its defaults, and the working directory in a scratch copy of the data folder, where the
// session reads charts and writes offset files.
#include "engine/assets/assets.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/util/random.hpp"
#include "engine/util/value.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Stage.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/SaveDefaults.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace session_test {

namespace fs = std::filesystem;

inline void resetSessionStatics() {
    PlayState::SONG.reset();
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
    PlayState::storyDifficulty = 1;
    PlayState::storyPlaylist.clear();
    PlayState::isSM = false;
    PlayState::pathToSm.reset();
    PlayState::loadRep = false;
    PlayState::rep.reset();
    PlayState::streaming = false;
    PlayState::dia = true;
    PlayState::aaaaaaaaaaaaaa = true;
    PlayState::offsetTesting = false;
    PlayState::songOffset = 0;
    PlayState::startTime = 0;
    PlayState::campaignScore = 0;
    PlayState::campaigndeaths = 0;
    PlayState::campaignMisses = 0;
    PlayState::prevCamFollow.reset();
    PlayState::strumLineNotes.reset();
    PlayState::playerStrums.reset();
    PlayState::cpuStrums.reset();
    PlayState::rival.reset();
    PlayState::pal.reset();
    PlayState::hero.reset();
    PlayState::Stage.reset();
    PlayState::songPosBG.reset();
    PlayState::songPosBar.reset();
    PlayState::luaModchart.reset();
    Highscore::songScores.clear();
    Highscore::songCombos.clear();
    PlayStateChangeables::Optimize = false;
    PlayStateChangeables::botPlay = false;
    PlayStateChangeables::useDownscroll = false;
    Conductor::songPosition = 0;
    Conductor::bpmChangeMap.clear();
    TimingStruct::clearTimings();
    Paths::currentLevel.reset();
}

// Stands in for the main sprite's frame counter, which exists only inside the application.
class FrameCounter : public MusicBeatState::FrameCounterHost {
public:
    void setFPSCap(double value) override { cap = value; }
    double getFPSCap() const override { return cap; }
    void changeFPSColor(engine::Color) override {}
    double cap = 120;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MusicBeatState::setFrameCounterHost(std::make_shared<FrameCounter>());
        previousDir_ = fs::current_path();
        // The system temp folder is shared with other runs of these tests: the process id
        // keeps this one's folder apart.
        scratch_ = fs::temp_directory_path() /
                   ("zestrel-session-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "assets");
        fs::copy(fs::path(ZESTREL_ROOT_DIR) / "assets/data", scratch_ / "assets/data",
                 fs::copy_options::recursive);
        // Offset files a played game left in the pack are not part of the fixture.
        std::vector<fs::path> offsets;
        for (const auto& file : fs::recursive_directory_iterator(scratch_ / "assets/data")) {
            if (file.path().extension() == ".offset") {
                offsets.push_back(file.path());
            }
        }
        for (const auto& file : offsets) {
            fs::remove(file);
        }
        // Fonts are read from the working directory, as beside the program.
        fs::create_directory_symlink(fs::path(ZESTREL_ROOT_DIR) / "assets/fonts",
                                     scratch_ / "assets/fonts");
        fs::current_path(scratch_);

        resetSessionStatics();
        engine::G::save().data() = engine::Value::map();
        PlayerSettings::player1.reset();
        PlayerSettings::init();
        applySaveDefaults(engine::G::save().data());
        PlayerSettings::player1->controls->loadKeyBinds();

        engine::Assets::reset();
        engine::Assets::setBaseDirectory(ZESTREL_ROOT_DIR);
        for (const char* name : {"songs", "shared", "sm", "default"}) {
            engine::Assets::registerLibrary(name, std::string(ZESTREL_ROOT_DIR "/manifest/") +
                                                      name + ".json");
            ASSERT_TRUE(engine::Assets::loadLibraryNow(name)) << name;
        }
        engine::G::sound().useNullDevice(48000, true);
        engine::G::random().setSeed(11);
    }

    void TearDown() override {
        game.reset();
        // A game dropped without a state switch leaves its timers and tweens behind.
        engine::Timer::globalManager().clear();
        engine::Tween::globalManager().clear();
        resetSessionStatics();
        engine::G::sound().reset();
        engine::Assets::reset();
        MusicBeatState::setFrameCounterHost(nullptr);
        fs::current_path(previousDir_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // The chart of `song` at the difficulty, as a menu would choose it.
    static void chooseSong(const std::string& song, int difficulty = 1) {
        PlayState::SONG = Song::conversionChecks(
            Song::loadFromJson(Highscore::formatSong(song, difficulty), song));
        PlayState::storyDifficulty = difficulty;
    }

    // Entered as the menus enter it, through the level switch of the story week.
    std::shared_ptr<PlayState> start() {
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return LoadingState::getNextState(std::make_shared<PlayState>(), false); });
        return game->state<PlayState>();
    }

    // Frames of 1/60 s until `done` holds, at most `limit` frames; false when it never did.
    template <typename Done> bool stepUntil(Done&& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            game->step(1.0 / 60);
        }
        return done();
    }

    engine::Value& save() { return engine::G::save().data(); }
    fs::path dataFolder(const std::string& key) const { return scratch_ / "assets/data" / key; }

    std::unique_ptr<zestrel::test::HeadlessGame> game;

private:
    fs::path previousDir_;
    fs::path scratch_;
};

} // namespace session_test
