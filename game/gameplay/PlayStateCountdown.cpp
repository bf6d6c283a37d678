// Countdown, song start, vocal resync and pause.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/math.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/gameplay/SessionPresence.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

#include <algorithm>

namespace {

// With no song loaded the normal style is used.
bool pixelStyle() {
    return PlayState::SONG && PlayState::SONG->noteStyle == "pixel";
}

void playCountdownSound(const std::string& name, bool pixel) {
    if (pixel) {
        engine::G::sound().play(Paths::sound(name + "-pixel", "shared"), 0.6);
    } else {
        engine::G::sound().play(Paths::sound(name), 0.6);
    }
}

} // namespace

// Sets the song clock five beats before zero and starts a timer of five ticks one beat apart. At
// 500 ms a beat the clock starts at -2500 ms, and the fifth tick falls 2500 ms later.
void PlayState::startCountdown() {
    if (cutsceneBackdrop) {
        cutsceneBackdrop->setAlpha(0);
    }
    inCutscene = false;
    appearStaticArrows();
    talking = false;
    startedCountdown = true;
    Conductor::songPosition = -5 * Conductor::crochet;

    // Must be reset before the timer starts, because the callback passes this counter on and then
    // raises it, giving ticks 0 to 4.
    countdownCounter_ = 0;
    startTimer = engine::Timer::create()->start(
        Conductor::crochet / 1000,
        [this](engine::Timer&) {
            countdownTick(countdownCounter_);
            ++countdownCounter_;
        },
        5);
}

// Tick 0 has a sound but no picture, ticks 1 to 3 have both, and tick 4 has neither: it turns the
// volume up and allows pausing. The characters move on every tick.
void PlayState::countdownTick(int counter) {
    if (rival) {
        rival->dance();
    }
    if (pal) {
        pal->dance();
    }
    if (hero) {
        hero->playAnim("idle");
    }
    const bool pixel = pixelStyle();
    static const char* const sounds[] = {"intro3", "intro2", "intro1", "introGo"};
    static const char* const images[] = {"ready", "set", "go"};
    static const char* const pixelImages[] = {
        "retro/pixelUI/ready-pixel", "retro/pixelUI/set-pixel", "retro/pixelUI/date-pixel"};
    if (counter >= 0 && counter <= 3) {
        // There are four sounds but three pictures, so the picture index is one behind: tick 1
        // shows "ready", tick 3 shows "go".
        if (counter > 0) {
            showCountdownImage(pixel ? pixelImages[counter - 1] : images[counter - 1], pixel,
                               counter == 3);
        }
        playCountdownSound(sounds[counter], pixel);
    } else if (counter == 4) {
        // Also undoes the muting that a dialogue scene applies before the countdown.
        if (const auto& music = engine::G::sound().music()) {
            music->setVolume(1);
        }
        if (vocals) {
            vocals->setVolume(1);
        }
        haseffect = false;
        canPause = true;
    }
}

void PlayState::showCountdownImage(const std::string& image, bool pixel, bool last) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->loadGraphic(pixel ? Paths::imagePath(image, "shared") : Paths::imagePath(image));
    sprite->scrollFactor = {0, 0};
    sprite->updateHitbox();
    if (pixel) {
        sprite->setGraphicSize(engine::math::toInt(sprite->width * daPixelZoom));
    }
    sprite->screenCenter();
    add(sprite);
    // The shift follows the centring, which would otherwise overwrite it.
    sprite->y += 100;
    engine::TweenOptions options;
    options.ease = engine::Ease::cubeInOut;
    // The callback holds the sprite, so it still exists when the fade ends one beat later. Only
    // the picture of tick 3 sets last, so the two extra calls run once per countdown.
    options.onComplete = [this, sprite, last](engine::Tween&) {
        if (last) {
            a();
            doredthing();
        }
        remove(sprite);
        sprite->destroy();
    };
    engine::Tween::tween(sprite, {{"alpha", 0}}, Conductor::crochet / 1000, options);
}

// Starts the audio, then moves music, vocals and the song clock to the same startTime so that they
// agree.
void PlayState::startSong() {
    startingSong = false;
    songStarted = true;
    previousFrameTime = engine::G::hasGame() ? engine::G::game().ticks() : 0;
    lastReportedPlayheadPosition = 0;

    const auto& music = engine::G::sound().music();
    if (music) {
        music->play();
    }
    if (vocals) {
        vocals->play();
    }
    static const char* const headbangSongs[] = {"Hopscotch", "Metro Nice", "Blasted", "Toffee",
                                                "Cider"};
    allowedToHeadbang = std::find(std::begin(headbangSongs), std::end(headbangSongs), curSong) !=
                        std::end(headbangSongs);
    if (useVideo) {
        if (auto video = GlobalVideo::get()) {
            video->resume();
        }
    }
    if (executeModchart && luaModchart) {
        luaModchart->executeState("songStart", {engine::Value()});
    }
    presenceAtSongStart();

    if (music) {
        music->setTime(startTime);
    }
    if (vocals) {
        vocals->setTime(startTime);
    }
    Conductor::songPosition = startTime;
    // Used up once, so a later start begins at 0 unless startTime is set again.
    startTime = 0;

    // Drops notes the clock can no longer reach from the start of the song: one at -30 ms goes,
    // one at 0 stays.
    std::erase_if(unspawnNotes,
                  [](const std::shared_ptr<Note>& note) { return note->strumTime < 0; });
}

// The music is the reference. Vocals are paused first, then the music's time is copied to the
// clock and the vocals before they play again; without music the vocals simply resume.
void PlayState::resyncVocals() {
    const auto& music = engine::G::sound().music();
    if (vocals) {
        vocals->pause();
    }
    if (music) {
        music->play();
        Conductor::songPosition = music->time();
        if (vocals) {
            vocals->setTime(music->time());
        }
    }
    if (vocals) {
        vocals->play();
    }
    presenceAtSongStart();
}

// Callers that want the song halted must set paused first; with it false, the substate opens over
// running audio.
void PlayState::openSubState(std::shared_ptr<engine::SubState> subState) {
    if (paused) {
        if (const auto& music = engine::G::sound().music()) {
            music->pause();
        }
        if (vocals) {
            vocals->pause();
        }
        session_presence::show(*this,
                               "PAUSED on " + (SONG ? SONG->song : std::string()) + " (" +
                                   storyDifficultyText + ") " + session_presence::rank(*this),
                               presenceScoreState());
        // Only a running countdown is held, and the flag records that the hold was made here so
        // that closeSubState can lift it.
        if (startTimer && !startTimer->finished()) {
            startTimer->active = false;
            startTimerHeldByPause_ = true;
        }
    }
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() {
    if (paused) {
        // While startingSong is set the song has not begun, and resyncVocals would start its audio
        // early.
        if (engine::G::sound().music() && !startingSong) {
            resyncVocals();
        }
        // A pause during the countdown would otherwise stop its remaining ticks for good.
        if (startTimerHeldByPause_ && startTimer && !startTimer->finished()) {
            startTimer->active = true;
        }
        // Cleared even when the timer was not restarted, so an old hold cannot affect the next
        // pause.
        startTimerHeldByPause_ = false;
        paused = false;
        resumePresence();
    }
    MusicBeatState::closeSubState();
}

void PlayState::resumePresence() {
    const std::string rank = session_presence::rank(*this);
    // An absent or unfinished timer means the countdown is not over, so the shorter form is shown.
    if (startTimer && startTimer->finished()) {
        session_presence::show(
            *this, detailsText + " " + SONG->song + " (" + storyDifficultyText + ") " + rank,
            presenceScoreState(), true, songLength - Conductor::songPosition);
    } else {
        session_presence::show(*this, detailsText,
                               SONG->song + " (" + storyDifficultyText + ") " + rank);
    }
}

// Losing the window focus pauses the game as the pause menu does. When already paused it returns
// at once, so a second loss does not open a second menu.
void PlayState::focusOut() {
    if (paused) {
        return;
    }
    persistentUpdate = false;
    persistentDraw = true;
    // Must come before openPauseMenu, because openSubState tests it to hold the countdown and show
    // the paused status.
    paused = true;
    if (const auto& music = engine::G::sound().music()) {
        music->pause();
    }
    if (vocals) {
        vocals->pause();
    }
    openPauseMenu();
}

// Regaining focus does not resume the song; the pause lasts until the substate is closed.
void PlayState::focusIn() {}

void PlayState::openPauseMenu() {
    // Without a hero the menu gets a default point instead of a screen position.
    const auto at = hero ? hero->getScreenPosition() : engine::Point{};
    openSubState(session_links::makePauseMenu(at.x, at.y));
}
