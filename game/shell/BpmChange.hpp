#pragma once

#include <cstdint>

// One tempo change of the song clock: where, in steps and in song time, a new tempo starts.
struct BpmChange {
    int32_t stepTime = 0;
    double songTime = 0.0;
    double bpm = 0.0;
};
