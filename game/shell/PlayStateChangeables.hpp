#pragma once

#include <cstdint>

namespace engine {
class Value;
}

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

    // Copies downscroll, frames, scrollSpeed, botplay, optimize and zoom, in this order,
    // converted to the types above (an absent key gives false or 0).
    static void copyFromSave(const engine::Value& data);
};
