#pragma once

#include <cstdint>
#include <optional>

// One note of a section. In the file it is an array read by position:
// [strum time ms, lane 0-7, sustain ms, alternate animation, beat, (unread), status effect].
struct NoteEntry {
    double strumTime = 0.0;
    int32_t lane = 0;
    double sustainLength = 0.0;
    bool altNote = false;
    double beat = 0.0;
    // A Boolean of either value in the last slot marks a status-effect note.
    std::optional<bool> statusEffect;
    // Slots the entry holds; charts of the older format stop after the sustain or the flag.
    int32_t slotCount = 3;

    bool isStatusEffect() const { return statusEffect.has_value(); }
    // Conversion gives older entries their flag and beat slots.
    void setRepairedSlots(bool alt, double beatOfNote) {
        altNote = alt;
        beat = beatOfNote;
        if (slotCount < 5) {
            slotCount = 5;
        }
    }
};
