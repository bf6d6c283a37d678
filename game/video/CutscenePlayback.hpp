#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class Sprite;
class State;
} // namespace engine

namespace vlc {
class VlcBitmap;
}

class VideoHandlerMP4;

// The running part of a cutscene. It is kept alive by the stage's frame listener until it has
// handed over, and reads the owner's callbacks then, or the ones the owner left when it went.
class CutscenePlayback : public std::enable_shared_from_this<CutscenePlayback> {
public:
    static constexpr double kFinishDelay = 0.3;

    explicit CutscenePlayback(VideoHandlerMP4& owner) : owner_(&owner) {}
    // The owner goes: its callbacks are kept here.
    void detach();

    void start(const std::string& path, bool repeat, std::shared_ptr<engine::Sprite> outputSprite,
               bool inWindow, bool fullscreen, bool duringSong);
    void videoReady();
    // The end, or a skip: stop, black screen, hand over after the delay.
    void complete();
    // Hands over at once.
    void error();
    void update();

    bool handedOver() const { return handedOver_; }
    const std::shared_ptr<vlc::VlcBitmap>& bitmap() const { return bitmap_; }

private:
    void handOver();

    VideoHandlerMP4* owner_;
    std::string path_;
    std::function<void()> finishCallback_;
    std::shared_ptr<engine::State> stateCallback_;
    std::shared_ptr<vlc::VlcBitmap> bitmap_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::weak_ptr<engine::DisplayObject> stage_;
    int frameListener_ = 0;
    bool completing_ = false;
    bool handedOver_ = false;
};
