/*
 * Runs the shared part of a game-over screen: the constructor resets the song clock and camera and
 * registers the break animation with the cue watcher, and each update turns the reported frames
 * into crack sounds or the onBroken call. Accept is ignored until startVibin is set, which this
 * code leaves to the derived screen. A retry then passes through startRetry to the shared timed
 * fade.
 */
#include "game/overlays/TokenGameOver.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

TokenGameOver::TokenGameOver(double tokenX, double tokenY) {
    Conductor::songPosition = 0;
    Conductor::changeBPM(100);
    hero = std::make_shared<engine::Sprite>(tokenX, tokenY);
    hero->setFrames(Paths::sparrowFrames("orbs_lo", "shared"));
    hero->updateHitbox();
    // At 24 frames a second without looping, the cues at frames 9, 36 and 74 fall about 0.4, 1.5
    // and 3.1 seconds into the break.
    hero->animation().addByPrefix("lmfao", "orb flash when they", 24, false);
    hero->flipX = true;
    if (const auto& camera = engine::G::camera()) {
        camera->scroll = {0, 0};
        camera->target = nullptr;
    }
    cues_.watch(hero, "lmfao");
}

std::shared_ptr<engine::TypeText> TokenGameOver::makeLine(const std::string& text, double dx,
                                                          double dy) {
    auto line = std::make_shared<engine::TypeText>(0, 0, engine::G::width(), text, 32);
    line->screenCenter();
    line->updateHitbox();
    // The offset is added after centring, which would otherwise overwrite it.
    line->x += dx;
    line->y += dy;
    line->setFont(Paths::fontPath("CASUAL.TTF"));
    line->setSize(45);
    line->setColor(engine::Color::WHITE);
    line->sounds = {engine::G::sound().load(
        Paths::sound("quorvane_dialouge_sound_incase_we_dont_have_real_voices"), 0.7)};
    return line;
}

void TokenGameOver::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    Controls& c = controls();
    if (c._back->check()) {
        song_exits::quitToMenu();
    }
    // One update can yield several frames, so they are handled in a loop; a frame that matches
    // none of the three cues is ignored.
    for (int frame : cues_.take()) {
        if (frame == firstCrack || frame == secondCrack) {
            engine::G::sound().play(Paths::sound(frame == firstCrack ? "break1" : "break2"), 1);
        } else if (frame == broken) {
            onBroken();
        }
    }
    if (startVibin && c._accept->check()) {
        startRetry();
    }
}

void TokenGameOver::startRetry() {
    // This screen keeps updating during the delay and fade, so a second accept would otherwise
    // start another jingle and another timer.
    if (isEnding) {
        return;
    }
    // The start time is static and outlives this screen, so it is reset before the next PlayState
    // is made.
    PlayState::startTime = 0;
    isEnding = true;
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    engine::G::sound().play(Paths::musicPath("retryJingle"), 1);
    song_exits::fadeToRetry(false);
}
