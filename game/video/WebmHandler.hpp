#pragma once

#include <string>

// The background-video wrapper. Video playback is not available yet, so it never plays.
class WebmHandler {
public:
    std::string source;
    bool ended = true;
    void makePlayer() {}
    void pause() { playing = false; }
    void resume() {}

    // ---- Added for the pause menu: whether it plays, and stopping it.
    bool playing = false;
    void stop() {
        playing = false;
        ended = true;
    }
};
