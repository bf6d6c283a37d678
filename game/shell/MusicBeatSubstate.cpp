/*
 * Feeds the song clock's current step to the counter each frame, whose stepHit callback runs
 * before the engine's own substate update.
 */
#include "game/shell/MusicBeatSubstate.hpp"

#include "game/shell/MusicBeatProps.hpp"

MusicBeatSubstate::MusicBeatSubstate() {
    registerMusicBeatProps();
}

void MusicBeatSubstate::update(double elapsed) {
    advanceTo(updateCurStep(), [this] { stepHit(); });
    engine::SubState::update(elapsed);
}

void MusicBeatSubstate::stepHit() {
    if (onBeat()) {
        beatHit();
    }
}
