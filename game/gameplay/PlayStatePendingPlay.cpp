// The least of the frame update the session needs until the play code lands: the song clock,
// note spawning and the pause key.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/input/action.hpp"
#include "engine/scene/g.hpp"
#include "game/actors/Note.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"

void PlayState::update(double elapsed) {
    // Only the front is tested, so the list must be sorted by strumTime. At most one note enters
    // per frame, up to 14 seconds before it is due.
    if (!unspawnNotes.empty() &&
        unspawnNotes.front()->strumTime - Conductor::songPosition < 14000) {
        auto note = unspawnNotes.front();
        note->setCamera(camHUD);
        notes->add(note);
        unspawnNotes.erase(unspawnNotes.begin());
    }
    if (startingSong) {
        if (startedCountdown) {
            // During the countdown the position is below zero and grows by frame time, turned from
            // seconds into milliseconds; reaching zero starts the song.
            Conductor::songPosition += engine::G::elapsed() * 1000;
            if (Conductor::songPosition >= 0) {
                startSong();
            }
        }
    } else if (const auto& music = engine::G::sound().music()) {
        // From here the music's own time sets the clock, so frame-time errors do not add up.
        Conductor::songPosition = music->time();
        // Seconds left, as a negative number: 30000 of 120000 ms gives -90.
        songPositionBar = (Conductor::songPosition - songLength) / 1000;
    }
    if (controls()._pause->check() && startedCountdown && canPause && !cannotDie && !haseffect &&
        !fakemode) {
        persistentUpdate = false;
        persistentDraw = true;
        paused = true;
        openPauseMenu();
    }
    MusicBeatState::update(elapsed);
}

void PlayState::handleInput(const engine::KeyboardEvent&) {}
void PlayState::releaseInput(const engine::KeyboardEvent&) {}
