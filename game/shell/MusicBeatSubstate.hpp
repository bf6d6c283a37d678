#pragma once

#include "engine/scene/state.hpp"
#include "game/shell/MusicBeatCounters.hpp"

#include <cstdint>

class Controls;

// The base of the overlays opened over a running song (pause, game over). It counts steps from
// the song clock's tempo-change list and calls beatHit on every fourth step; its first frame
// catches up from step 0 to the song's step.
//
// Subclasses override beatHit, and update (calling this one so the hooks run before the
// children update).
class MusicBeatSubstate : public engine::SubState, public MusicBeatCounters {
public:
    MusicBeatSubstate();

    void update(double elapsed) override;

    // Not overridable: overlays hang their behaviour on beatHit.
    void stepHit();
    virtual void beatHit() {}

    void updateBeat() { MusicBeatCounters::updateBeat(); }
    // The step of the song position, taking the last tempo change strictly before it.
    int32_t updateCurStep() const { return stepFromTempoChanges(false); }

    Controls& controls() const { return playerControls(); }
};
