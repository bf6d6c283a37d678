#pragma once

#include "engine/util/math.hpp"

#include <cstdint>

class Controls;

// The step and beat counters that the full-screen and the overlay bases share, and how they move
// to a new step. A step is a quarter beat; curBeat is always floor(curStep / 4).
struct MusicBeatCounters {
    // curBeat before its last update.
    double lastBeat = 0;
    // Kept for subclasses; the bases only initialise it.
    double lastStep = 0;
    int32_t curStep = 0;
    int32_t curBeat = 0;

    void updateBeat() {
        lastBeat = curBeat;
        curBeat = engine::math::floorInt(curStep * 0.25);
    }

    // Forward: every step in between is reported in order, with the counters already set to
    // it. Backward (a restart): one jump, reported once. A negative step moves nothing.
    template <typename StepHit> void advanceTo(int32_t next, StepHit&& stepHit) {
        if (next < 0) {
            return;
        }
        if (next > curStep) {
            // The count is fixed up front, as a hook may write curStep.
            for (int64_t left = int64_t(next) - curStep; left > 0 && curStep < INT32_MAX; --left) {
                ++curStep;
                updateBeat();
                stepHit();
            }
        } else if (next < curStep) {
            curStep = next;
            updateBeat();
            stepHit();
        }
    }

    // Truncating remainder: 0, 4, -4 ... are beats.
    bool onBeat() const { return curStep % 4 == 0; }

    // The step of the song position from Conductor's tempo-change list: the last change at or
    // before the position (strictly before it unless `changeAtPositionCounts`), else step 0 at
    // time 0. -1 (no step) when the result is not a finite number.
    static int32_t stepFromTempoChanges(bool changeAtPositionCounts);

    // Player one's action set; player one is made when no start-up ran before (a screen built
    // on its own).
    static Controls& playerControls();
};
