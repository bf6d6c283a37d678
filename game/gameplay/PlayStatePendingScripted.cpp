// The least of the scripted song events the session needs until their code lands: the vocal
// resync on steps and the song-end chain.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/g.hpp"
#include "game/shell/Conductor.hpp"

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    const auto& music = engine::G::sound().music();
    // Drift of up to 20 ms either way is tolerated, since a resync on every small difference would
    // disturb the vocals. With the position at 5000, music at 5015 is left alone and music at 5025
    // is resynced.
    if (music && (music->time() > Conductor::songPosition + 20 ||
                  music->time() < Conductor::songPosition - 20)) {
        resyncVocals();
    }
}

void PlayState::beatHit() {}

void PlayState::checkfortrophy() {
    // Cleared first, so update cannot open the pause menu during the two seconds before endSong
    // runs.
    canPause = false;
    engine::Timer::create()->start(2, [this](engine::Timer&) { endSong(); });
}

void PlayState::academyIntro(std::shared_ptr<DialogueBox>) {
    // The dialogue box is not used: the countdown starts at once.
    startCountdown();
}
void PlayState::resetFastCar() {}
void PlayState::tweenCamIn() {}
void PlayState::a() {}
void PlayState::doredthing() {}
void PlayState::buildIronWillBackdrop() {}
void PlayState::buildEffectEmitters() {}
void PlayState::buildShieldAndTnt() {}
void PlayState::buildSongScenery() {}
void PlayState::buildExplosion() {}
void PlayState::buildEffectIcons() {}
void PlayState::buildRedOverlay() {}
void PlayState::buildHeartSprite() {}
