#pragma once

// The game keeps its session, song list and clock in statics; a test that leaves them set would
// steer the next test's screens. This puts back what a fresh program starts with.

#include "engine/fx/timer.hpp"
#include "engine/fx/transition.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/state.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/Caching.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/MainMenuState.hpp"
#include "game/menus/TitleState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/KeyBinds.hpp"
#include "game/shell/Main.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "game/shell/TimingStruct.hpp"

namespace test_support {

inline void resetGameStatics() {
    // Timers and tweens outlive a game; one left running would act on the next test's game.
    engine::Timer::globalManager().clear();
    engine::Tween::globalManager().clear();
    TitleState::initialized = false;
    engine::State::defaultTransIn.reset();
    engine::State::defaultTransOut.reset();
    MainMenuState::firstStart = true;
    MainMenuState::finishedFunnyMove = false;
    FreeplayState::songs.clear();
    FreeplayState::songData.clear();
    FreeplayState::curSelected = 0;
    FreeplayState::curDifficulty = 1;
    FreeplayState::openedPreview = false;
    PlayState::SONG.reset();
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 1;
    PlayState::storyWeek = 0;
    PlayState::isSM = false;
    PlayState::sm.reset();
    PlayState::pathToSm.reset();
    PlayState::rep.reset();
    PlayState::loadRep = false;
    PlayState::startTime = 0;
    PlayState::songOffset = 0;
    PlayState::luaModchart.reset();
    Caching::bitmapData.clear();
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
    Conductor::lastSongPos = 0;
    Conductor::bpmChangeMap.clear();
    Conductor::safeFrames = 10;
    TimingStruct::clearTimings();
    Paths::currentLevel.reset();
    Highscore::songScores.clear();
    Highscore::songCombos.clear();
    PlayerSettings::player1.reset();
    PlayerSettings::player2.reset();
    PlayerSettings::numPlayers = 0;
    KeyBinds::gamepad = false;
    Main::watermarks = true;
    engine::G::save().data() = engine::Value::map();
}

} // namespace test_support
