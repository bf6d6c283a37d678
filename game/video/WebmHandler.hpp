#pragma once

#include <memory>
#include <string>

namespace engine {
class BitmapData;
}

// The background-video wrapper: the video's path and the flags its player's events set. WebM
// playback is not built yet, so the handler never gets a player: a video that cannot play
// counts as ended at once, and the session takes its sprite away again. Every call is harmless
// without a player.
class WebmHandler {
public:
    std::string vidPath;
    // The player's bitmap name.
    std::string name;
    bool initialized = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

    // An empty path keeps the old one.
    void source(const std::string& path);
    // Opens the player on vidPath; without a player the video has ended before it began.
    void makePlayer();
    void pause();
    void resume();
    // The calls the session makes on the current video before showing it.
    void clearPause() { paused = false; }
    void updatePlayer() {}
    void show() {}
    void restart();
    void play() { played = true; }
    void stop() {
        stopped = true;
        playing = false;
        ended = true;
    }
    // Set while a player shows the video; never without one.
    bool playing = false;

    void onEnd() { ended = true; }
    void onPlay() { played = true; }
    void onRestart() { restarted = true; }
    void onStop() { stopped = true; }

    // The frame the player draws into; none without a player.
    std::shared_ptr<engine::BitmapData> bitmapData() const { return nullptr; }
};
