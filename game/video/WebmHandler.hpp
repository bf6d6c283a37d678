#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class BitmapData;
}

namespace webm {
class WebmIoFile;
class WebmPlayer;
} // namespace webm

// A background video: the WebM file's path, its player (made invisible; the session shows its
// bitmap through a sprite of its own) and flags the player's events and the owner's calls set.
// Every call is harmless without a player. A video that cannot be opened or read on counts as
// ended, so the session takes its sprite away.
class WebmHandler {
public:
    WebmHandler();
    ~WebmHandler();

    std::shared_ptr<webm::WebmPlayer> webm;
    std::string vidPath;
    std::shared_ptr<webm::WebmIoFile> io;
    bool initialized = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;
    // Set while the player's clock runs and the video has not ended.
    bool playing = false;
    // The player's bitmap name.
    std::string name;

    // An empty path keeps the old one.
    void source(const std::string& path);
    // Opens vidPath in a new player, with sound disabled.
    void makePlayer();
    void pause();
    void resume();

    // The calls the session makes on the current video before showing it.
    void clearPause() { paused = false; }
    // Opens the player again when the source has changed since it was made.
    void updatePlayer();
    void show();
    // Back to the first frame.
    void restart();
    void play() { resume(); }
    // Stops for good: the video counts as ended.
    void stop();

    void onEnd() { ended = true; }
    void onPlay() { played = true; }
    void onRestart() { restarted = true; }
    void onStop() { stopped = true; }

    // The frame the player draws into; none without a player.
    std::shared_ptr<engine::BitmapData> bitmapData() const;

private:
    void detachPlayer();

    // The path the current player was opened on.
    std::string openedPath_;
    std::vector<int> listeners_;
};
