#pragma once

#include "game/shell/NoteEntry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// One section of a chart, four beats long wherever a section index is turned into a beat.
struct SectionData {
    std::vector<NoteEntry> sectionNotes;
    double lengthInSteps = 0.0;
    int32_t typeOfSection = 0;
    bool mustHitSection = false;
    std::optional<double> bpm;
    bool changeBPM = false;
    bool altAnim = false;
    bool CPUAltAnim = false;
    bool playerAltAnim = false;
    // Filled by the gameplay session from the tempo segments.
    double startTime = 0.0;
    double endTime = 0.0;
};
