/*
 * Advances the song by one frame. The song clock is refreshed partway through: spawning and tempo
 * changes before it use the position left by the last frame, while section following and the note
 * pass use the new one. Death and reset are checked before the note pass and the health drains, so
 * health lost there is noticed on the next frame. The helpers share their state through
 * PlayState's fields and the static Conductor, so their order in update matters.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/bar.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/text/text.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/math.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/Note.hpp"
#include "game/actors/Stage.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double spawnLeadMs = 14000;
constexpr double npsWindowMs = 1000;
constexpr double trainFramePeriod = 1.0 / 24;
constexpr double maxHealth = 2;

} // namespace

void PlayState::update(double elapsed) {
    if (wiggle) {
        wiggle->update(Conductor::crochet);
    }
    perfectMode = false;
    setChrome(chromnumber);

    spawnNextNote();
    rebuildTempoSegments();
    followTempoSegments();

    if (PlayStateChangeables::botPlay && camHUD &&
        engine::G::keys().justPressed(engine::Key::ONE)) {
        camHUD->visible = !camHUD->visible;
    }
    dropFinishedVideo();
    exchangeWithScript(elapsed);
    updateNotesPerSecond();

    if (iconP1 && engine::G::keys().justPressed(engine::Key::NINE)) {
        iconP1->swapOldIcon();
    }
    if (::PlayState::Stage && ::PlayState::Stage->curStage == "metro" && trainMoving &&
        !PlayStateChangeables::Optimize) {
        // Collects frame time so that the train moves at most 24 times a second, however fast
        // frames come.
        trainFrameTiming += elapsed;
        if (trainFrameTiming >= trainFramePeriod) {
            updateTrainPos();
            trainFrameTiming = 0;
        }
    }
    if (!fakemode && scoreTxt) {
        scoreTxt->x = originalX - (scoreTxt->textLength() * scoreTxt->frameHeight) / 2 + 335;
    }

    checkPauseKey();
    if (tnttime && engine::G::keys().justPressed(engine::Key::SPACE)) {
        checktaps();
        taps++;
    }
    placeHealthIcons();
    advanceSongClock();
    // This must follow advanceSongClock, which picks currentSection from the fresh song position.
    if (generatedMusic && currentSection) {
        followSection();
    }
    easeZoom();
    applyFixedBeats();
    checkDeathAndReset();

    if (generatedMusic) {
        if (sad) {
            // Loses 2% of its alpha per frame and snaps to 0 below 0.1, as the easing alone would
            // never reach it. From alpha 1 that takes about 114 frames.
            double alpha = sad->alpha() + (0 - sad->alpha()) * 0.02;
            sad->setAlpha(alpha < 0.1 ? 0 : alpha);
        }
        auto& c = controls();
        // The keys are read once, in the order left, down, up, right, so each note in this pass is
        // judged against the same state.
        const std::array<bool, 4> held = {c._left->check(), c._down->check(), c._up->check(),
                                          c._right->check()};
        if (notes) {
            notes->forEachAlive([&](const std::shared_ptr<Note>& note) { notePass(note, held); });
        }
    }
    settleReceptors();
    if (!inCutscene && songStarted) {
        heldKeysPass();
    }

    applyHealthDrains(elapsed);
    updateEffectState();
    battleBoxRules();
    driftOpponent();
    followBigScythes();
    if (SONG && SONG->song == "volatile" && seentnt && tntLabel) {
        tntLabel->setAlpha(0);
    }
    // The effect is written on each frame in both cases, so clearing doshader is enough to flatten
    // the picture again.
    if (wiggle) {
        if (doshader) {
            wiggle->set_effectType(WiggleEffectType::DREAMY);
            wiggle->set_waveAmplitude(0.01);
            wiggle->set_waveFrequency(60);
            wiggle->set_waveSpeed(2);
        } else {
            wiggle->set_effectType(std::nullopt);
            wiggle->set_waveAmplitude(0);
            wiggle->set_waveFrequency(0);
            wiggle->set_waveSpeed(0);
        }
    }

    MusicBeatState::update(elapsed);

    aaa += 0.01;
    spinBigScythes();
}

// Moves at most one note per call from the waiting queue into play, once it is less than 14
// seconds ahead. A note at 20000 ms joins when the song position passes 6000.
void PlayState::spawnNextNote() {
    if (unspawnNotes.empty() || !notes) {
        return;
    }
    auto note = unspawnNotes.front();
    if (!note || note->strumTime - Conductor::songPosition >= spawnLeadMs) {
        return;
    }
    notes->add(note);
    // A modchart can address the note by its luaID and move the note layers apart from the HUD.
    // Without one the note is drawn on the HUD camera itself.
    if (executeModchart) {
        registerNoteWithScript(note, currentLuaIndex);
        note->luaID = currentLuaIndex;
        note->setCamera(note->isSustainNote ? camSustains : camNotes);
    } else {
        note->setCamera(camHUD);
    }
    unspawnNotes.pop_front();
    // The index advances with or without a modchart, so it counts spawned notes.
    currentLuaIndex++;
}

// Waits until updateFrame has counted up to 4, rebuilds the tempo list from the song's "BPM
// Change" events on the next call, then parks at 5 so the work is not repeated on later frames.
void PlayState::rebuildTempoSegments() {
    if (updateFrame != 4) {
        if (updateFrame != 5) {
            updateFrame++;
        }
        return;
    }
    TimingStruct::clearTimings();
    if (SONG && SONG->eventObjects) {
        for (const auto& event : *SONG->eventObjects) {
            if (event.type == "BPM Change") {
                TimingStruct::addTempoChange(event.position, event.value);
            }
        }
    }
    updateFrame = 5;
}

void PlayState::followTempoSegments() {
    const auto& music = engine::G::sound().music();
    if (!music || !music->playing()) {
        return;
    }
    const auto timing = TimingStruct::getTimingAtBeat(curDecimalBeat);
    if (timing && timing->bpm != Conductor::bpm) {
        Conductor::changeBPM(timing->bpm, false);
        // Beat and step lengths are in milliseconds: 150 BPM gives a beat of 400 and a step of
        // 100.
        Conductor::crochet = 60 / Conductor::bpm * 1000;
        Conductor::stepCrochet = Conductor::crochet * 0.25;
    }
}

void PlayState::updateNotesPerSecond() {
    // Every hit older than the window goes, not only those after the newest recent one.
    const double now = engine::clock::nowMs();
    std::erase_if(notesHitArray, [now](double at) { return at + npsWindowMs < now; });
    // The window is one second long, so the number of hits left in it is already the rate per
    // second.
    nps = int32_t(notesHitArray.size());
    maxNPS = std::max(maxNPS, nps);
}

void PlayState::placeHealthIcons() {
    if (!iconP1 || !iconP2 || !healthBar) {
        health = std::min(health, maxHealth);
        return;
    }
    // Each icon goes half of the way back to a width of 150 per frame: 190 becomes 170. The hitbox
    // is updated first because the placement below uses the width.
    for (auto* icon : {iconP1.get(), iconP2.get()}) {
        icon->setGraphicSize(engine::math::toInt(150 + (icon->width - 150) * 0.5));
        icon->updateHitbox();
    }
    const double p = healthBar->percent();
    const double barX = healthBar->x;
    const double barW = healthBar->width;
    // In this song the meeting point of the icons moves right as the percentage grows; elsewhere
    // it moves left. At 75% of a bar 600 wide it lies 450 from the left edge here, and 150
    // otherwise.
    if (songLowercase == "skirmish") {
        iconP1->flipX = true;
        iconP2->flipX = true;
        iconP2->x = barX + barW * (p / 100) - 26;
        iconP1->x = barX + barW * (p / 100) - (iconP2->width - 26);
    } else {
        iconP1->x = barX + barW * ((100 - p) / 100) - 26;
        iconP2->x = barX + barW * ((100 - p) / 100) - (iconP2->width - 26);
    }
    health = std::min(health, maxHealth);
    iconP1->animation().setFrameIndex(p < 20 ? 1 : 0);
    iconP2->animation().setFrameIndex(p > 80 ? 1 : 0);
}

void PlayState::advanceSongClock() {
    songClockMoment_ = engine::clock::monotonicSeconds();
    // Before the music starts, frame time drives the clock, and startSong is called when it
    // reaches 0. Afterwards the music's own time replaces it.
    if (startingSong) {
        if (startedCountdown) {
            Conductor::songPosition += engine::G::elapsed() * 1000;
            if (Conductor::songPosition >= 0) {
                startSong();
            }
        }
        return;
    }
    if (const auto& music = engine::G::sound().music()) {
        Conductor::songPosition = music->time();
    }
    // Counts up towards 0 as the song nears its end: position 30000 with a songLength of 120000
    // gives -90.
    songPositionBar = (Conductor::songPosition - songLength) / 1000;
    currentSection = getSectionByTime(Conductor::songPosition);
    if (paused) {
        return;
    }
    const int32_t ticks = engine::G::game().ticks();
    songTime += ticks - previousFrameTime;
    previousFrameTime = ticks;
    // songTime runs on ticks between changes of the music position, and each change pulls it
    // halfway to the true value: 1016 against 1010 becomes 1013.
    if (Conductor::lastSongPos != Conductor::songPosition) {
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
}

void PlayState::easeZoom() {
    if (!camZooming || Conductor::bpm >= 320) {
        return;
    }
    auto& save = engine::G::save().data();
    const double zoomSetting = save["zoom"].toFloat();
    // An out-of-range setting is corrected in the save itself, so the read further down gets the
    // clamped value: 1.5 becomes 1.2.
    if (zoomSetting < 0.8 || zoomSetting > 1.2) {
        save.set("zoom", std::clamp(zoomSetting, 0.8, 1.2));
    }
    const double stageZoom = ::PlayState::Stage ? ::PlayState::Stage->camZoom : 1.05;
    // Keeps 95% of the distance to the stage zoom on each frame: with a stage zoom of 1.05, 1.25
    // becomes 1.24.
    if (const auto& world = engine::G::camera()) {
        world->zoom = stageZoom + (world->zoom - stageZoom) * 0.95;
    }
    if (!camHUD) {
        return;
    }
    const double target = executeModchart ? 1 : save["zoom"].toFloat();
    camHUD->zoom = target + (camHUD->zoom - target) * 0.95;
    // The note layers copy the HUD zoom, so notes keep in line with what the HUD camera draws.
    for (auto* layer : {camNotes.get(), camSustains.get()}) {
        if (layer) {
            layer->zoom = camHUD->zoom;
        }
    }
}

// A beat lasts many frames and these cases run on each of them, so they may only assign fixed
// values, not add to or toggle them.
void PlayState::applyFixedBeats() {
    if (curSong == "Crisp") {
        switch (curBeat) {
        case 16:
            camZooming = true;
            palSpeed = 2;
            break;
        case 48:
        case 112:
            palSpeed = 1;
            break;
        case 80:
            palSpeed = 2;
            break;
        default:
            break;
        }
    } else if (curSong == "Hopscotch" && curBeat >= 128 && curBeat <= 130 && vocals) {
        vocals->setVolume(0);
    }
}

void PlayState::settleReceptors() {
    if (cpuStrums) {
        cpuStrums->forEach([](const std::shared_ptr<StaticArrow>& arrow) {
            if (arrow->animation().finished()) {
                arrow->playAnim("static");
                arrow->centerOffsets();
            }
        });
    }
    if (PlayStateChangeables::botPlay && fakemode && playerStrums) {
        playerStrums->forEach([](const std::shared_ptr<StaticArrow>& arrow) {
            if (arrow->animation().finished()) {
                arrow->playAnim("static");
            }
        });
    }
}

// At 0.1 or below neither poison nor regeneration applies. Above that, a drain larger than the
// remaining health leaves 0.01 instead of a negative value. Both rates are per second: a poison of
// 0.2 takes 0.0032 in a 16 ms frame.
void PlayState::applyHealthDrains(double elapsed) {
    if (health <= 0.1) {
        return;
    }
    const double drain = elapsed * poison;
    if (health < drain) {
        health = 0.01;
    } else {
        health = health - drain + elapsed * regenincrease;
    }
}

void PlayState::updateEffectState() {
    int shown = 0;
    for (const auto* icon :
         {luckicon.get(), speedicon.get(), blindicon.get(), weakicon.get(), stronkicon.get(),
          invisicon.get(), poisonicon.get(), regenicon.get()}) {
        // An icon counts only while fully opaque, so a missing or half-faded one keeps the total
        // below eight.
        shown += icon && icon->alpha() == 1;
    }
    haseffect = shown > 0 || doup || dodown;
    // A replay being played back earns no award.
    auto& save = engine::G::save().data();
    // The saved flag is set along with the award, as all eight icons can stay shown for many
    // frames.
    if (shown == 8 && !save["alleffects"].toBool() && !loadRep) {
        save.set("alleffects", true);
        trophygot("alleffects");
    }
}

void PlayState::driftOpponent() {
    if (!rival) {
        return;
    }
    if (songLowercase == "iron-will") {
        // The sine is added to y on each frame, so it acts as a speed: the opponent keeps moving
        // one way until the sine changes sign, which gives a slow sway as curStep grows.
        rival->y += std::sin(curStep / 2.3) * 1.4;
    } else if (songLowercase == "skirmish") {
        rival->y -= std::sin(curStep / 2.1) * 0.4;
    }
}
