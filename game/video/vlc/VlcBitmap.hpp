#pragma once

#include "engine/app/display_bitmap.hpp"
#include "engine/app/event_dispatcher.hpp"
#include "engine/util/geom.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class BitmapData;
class DisplayObject;
} // namespace engine

namespace vlc {

struct VlcPlaybackRecord;

// A display bitmap that plays one video through libVLC. libVLC decodes on its own threads into
// two frame buffers; every frame the main thread turns the events libVLC left in the record into
// callbacks and, at most once every 29 ms, copies the newest frame into the bitmap data. In
// window mode libVLC shows the video itself and nothing is copied. The bitmap must be on the
// stage (which makes the record) before play. Failures never throw: they reach onError.
class VlcBitmap : public engine::DisplayBitmap {
public:
    using Callback = std::function<void()>;

    VlcBitmap();
    ~VlcBitmap() override;

    int videoWidth = 0;
    int videoHeight = 0;
    int repeat = 0;
    double duration = 0;
    double length = 0;
    bool inWindow = false;
    bool initComplete = false;
    bool fullscreen = false;
    bool isDisposed = false;
    bool isPlaying = false;
    int time = 0;
    Callback onVideoReady, onPlay, onStop, onPause, onResume, onSeek, onBuffer, onProgress,
        onOpening, onComplete, onError;
    // The frame buffer being copied; it points into libVLC's buffer and owns nothing.
    std::span<const uint8_t> bufferMem;
    std::unique_ptr<VlcPlaybackRecord> libvlc;
    int frameSize = 0;
    std::optional<double> _width;
    std::optional<double> _height;
    std::shared_ptr<engine::BitmapData> texture;
    std::shared_ptr<engine::BitmapData> texture2;
    int oldTime = 0;
    engine::Rect frameRect;

    // The millisecond timer frames are paced by (the application's by default).
    static std::function<int()> timer;
    // The options each libVLC instance is made with.
    static std::function<std::vector<std::string>()> instanceOptions;
    // Without a first playing event this long after play, the video counts as failed.
    static constexpr int kStartTimeoutMs = 10000;
    static constexpr int kFrameIntervalMs = 29;

    double volume() const { return volume_; }
    double set_volume(double v);
    void setVolume(double v);

    void init();
    void onAddedToStage(engine::Event& event);
    // Plays a libVLC location ("file:///..."); no path starts the existing player again.
    void play(const std::optional<std::string>& path);
    void stop();
    void vLoop(engine::Event& event);
    void checkFlags();
    void render();
    void videoInitComplete();
    void onResize(engine::Event& event);
    // The largest 16:9 size that fits a stage of w × h.
    void fitTo(double w, double h);
    void dispose();

    void setWidth(double w) override;
    void setHeight(double h) override;
    // The size last set, 0 while none was.
    double width() const override { return _width.value_or(0); }
    double height() const override { return _height.value_or(0); }

    void statusOnOpening();
    void statusOnBuffering();
    void statusOnPlaying();
    void statusOnPaused();
    void statusOnStopped();
    void statusOnEndReached();
    void statusOnError();
    void statusOnTimeChanged(int newTime);
    void statusOnSeekableChanged(int newValue);
    void statusOnForward() {}
    void statusOnBackward() {}
    void statusOnPositionChanged() {}

    // Frames copied into the bitmap data so far.
    int framesCopied() const { return framesCopied_; }

private:
    // Each returns false when a callback disposed the bitmap, which ends the frame's work.
    bool handle(std::atomic<int32_t>& slot, const std::function<void()>& effect);
    bool call(const Callback& callback);
    void startPlayer();
    void raiseErrorLater(const std::string& why);
    void copyFrame(const uint8_t* buffer, unsigned bufferWidth, unsigned bufferHeight);
    void removeStageListeners();
    void releaseNative();

    double volume_ = 1.0;
    std::weak_ptr<engine::DisplayObject> stage_;
    int addedListener_ = 0;
    int resizeListener_ = 0;
    int frameListener_ = 0;
    bool awaitingSize_ = false;
    bool renderFailed_ = false;
    std::optional<int> startDeadline_;
    uint32_t lastFrameWritten_ = 0;
    int framesCopied_ = 0;
};

} // namespace vlc
