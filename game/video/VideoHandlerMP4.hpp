#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Event;
class Sprite;
class State;
} // namespace engine

namespace vlc {
class VlcBitmap;
}

class CutscenePlayback;

// Plays one cutscene on top of the game through a new video bitmap, fitted to the window at
// 16:9. ENTER or SPACE skips; the video's volume follows the game's. At the end (or a skip) the
// screen turns black and, 0.3 s later, control goes back through finishCallback or by switching
// to stateCallback; an error hands over at once. The hand-over runs once, then the bitmap is
// stopped, disposed and removed. The playback keeps itself alive, so the handler may be dropped
// right after playMP4 (the callbacks set by then are kept).
class VideoHandlerMP4 {
public:
    VideoHandlerMP4();
    ~VideoHandlerMP4();
    VideoHandlerMP4(const VideoHandlerMP4&) = delete;
    VideoHandlerMP4& operator=(const VideoHandlerMP4&) = delete;

    // Takes precedence over stateCallback.
    std::function<void()> finishCallback;
    std::shared_ptr<engine::State> stateCallback;
    std::shared_ptr<vlc::VlcBitmap> bitmap;
    std::shared_ptr<engine::Sprite> sprite;

    void playMP4(const std::string& path, bool repeat = false,
                 std::shared_ptr<engine::Sprite> outputSprite = nullptr, bool inWindow = false,
                 bool fullscreen = false, bool duringSong = false);
    // The libVLC location of a file name: relative names are taken from the working directory;
    // "file://" and "http" locations stay as they are.
    static std::string checkFile(const std::string& fileName);

    void onVLCVideoReady();
    void onVLCComplete();
    void onVLCError();
    void update(engine::Event& event);

    // Whether control has been handed back.
    bool handedOver() const;

private:
    friend class CutscenePlayback;
    std::shared_ptr<CutscenePlayback> playback_;
};
