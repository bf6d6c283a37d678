#pragma once

#include <cstdint>

// The gameplay session's working copies of six settings, taken from the save data when a song
// starts and changed while it runs.
class PlayStateChangeables {
public:
    PlayStateChangeables() = delete;

    static bool useDownscroll;
    static int32_t safeFrames;
    static double scrollSpeed;
    static bool botPlay;
    static bool Optimize;
    static double zoom;
};
