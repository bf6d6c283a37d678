/*
 * Ends or interrupts play: a pause press, health running out in the song or in the battle, and the
 * reset key. checkDeathAndReset tests the three endings in a fixed order and stops at the first
 * that holds. Each ending runs the same helpers, which freeze the state, write back the chart
 * speed and stop the audio, and leaveAfterDeath then picks the next screen. Both deaths raise
 * storydeaths; a reset does not.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/random.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/overlays/AltPauseScreen.hpp"
#include "game/overlays/GameOverBattle.hpp"
#include "game/overlays/GameOverDialogue.hpp"
#include "game/overlays/GameOverSubstate.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/SongData.hpp"

namespace {

// A null object gives a default-constructed point, so callers can pass a raw pointer without
// testing it first.
engine::Point screenPositionOf(const engine::Object* object) {
    return object ? object->getScreenPosition() : engine::Point{};
}

} // namespace

void PlayState::checkPauseKey() {
    if (!controls()._pause->check() || !startedCountdown || !canPause || cannotDie || haseffect ||
        fakemode) {
        return;
    }
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    // A draw from 0 to 100 that falls below 0.1 is about one pause in a thousand. That one
    // switches to another state; the rest open the pause menu over this one.
    if (engine::G::random().real(0, 100) < 0.1) {
        engine::G::switchState(std::make_shared<AltPauseScreen>());
        clean();
        return;
    }
    openPauseMenu();
}

// Just these four songs get a fixed speed written into SONG; for other titles the current speed
// stays.
void PlayState::restoreChartSpeed() {
    if (!SONG) {
        return;
    }
    if (songLowercase == "iron-will") {
        SONG->speed = 3;
    } else if (songLowercase == "xbeat") {
        SONG->speed = 2.5;
    } else if (songLowercase == "volatile") {
        SONG->speed = 2;
    } else if (songLowercase == "relinked") {
        SONG->speed = 1.6;
    }
}

void PlayState::freezeForDeath() {
    if (hero) {
        hero->stunned = true;
    }
    persistentUpdate = false;
    persistentDraw = false;
    paused = true;
}

void PlayState::stopSongAudio() {
    if (vocals) {
        vocals->stop();
    }
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
}

// InstantRespawn wins over every overlay and starts a new PlayState. Otherwise battleOnly, or the
// song "skirmish" whatever the cause, gives the battle overlay at the heart's position, and the
// remaining cases open at the hero's.
void PlayState::leaveAfterDeath(bool battleOnly) {
    if (engine::G::save().data()["InstantRespawn"].toBool()) {
        engine::G::switchState(std::make_shared<PlayState>());
    } else if (battleOnly || songLowercase == "skirmish") {
        const auto at = battleHeartScreenPosition();
        // The next test sends about one in twenty of the remaining cases to the dialogue overlay
        // and sets the camera zoom to 0.8 first.
        openSubState(std::make_shared<GameOverBattle>(at.x, at.y));
    } else if (engine::G::random().real(0, 100) < 5) {
        if (const auto& world = engine::G::camera()) {
            world->zoom = 0.8;
        }
        const auto at = screenPositionOf(hero.get());
        openSubState(std::make_shared<GameOverDialogue>(at.x, at.y));
    } else {
        const auto at = screenPositionOf(hero.get());
        openSubState(std::make_shared<GameOverSubstate>(at.x, at.y));
    }
    DiscordClient::changePresence("GAME OVER -- " + (SONG ? SONG->song : std::string()) + " (" +
                                      storyDifficultyText + ") " +
                                      Ratings::GenerateLetterRank(accuracy),
                                  presenceScoreState(), iconRPC);
}

void PlayState::checkDeathAndReset() {
    // One death or reset per frame: a second one would open a second overlay and count twice.
    if (health <= 0 && !cannotDie && candie) {
        freezeForDeath();
        restoreChartSpeed();
        storydeaths++;
        stopSongAudio();
        leaveAfterDeath(false);
        return;
    }
    // cannotDie and candie shield only the song's health above. An empty battle health ends the
    // run whatever they hold.
    if (healthBattle <= 0) {
        deactivateWaveTimers();
        restoreChartSpeed();
        freezeForDeath();
        storydeaths++;
        stopSongAudio();
        leaveAfterDeath(true);
        return;
    }
    if (!inCutscene && engine::G::save().data()["resetButton"].toBool() && startTimer &&
        engine::G::keys().justPressed(engine::Key::R)) {
        restoreChartSpeed();
        deactivateWaveTimers();
        freezeForDeath();
        stopSongAudio();
        leaveAfterDeath(false);
    }
}

engine::Point PlayState::battleHeartScreenPosition() const {
    return screenPositionOf(ball.get());
}
