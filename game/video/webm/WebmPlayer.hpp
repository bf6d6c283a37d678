#pragma once

#include "engine/app/display_bitmap.hpp"
#include "engine/app/hooks.hpp"
#include "game/video/native/webm_primitives.hpp"
#include "game/video/webm/VpxDecoder.hpp"
#include "game/video/webm/WebmIo.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webm {

// A bitmap showing a WebM video. openStream reads the stream's headers and sizes the bitmap; a
// play/pause clock (changePlaying) decides which frame is due, and every game frame the player
// decodes the frames its clock has reached into the bitmap. Events: "restart" at every pause and
// resume, "play" at every resume, "complete" once the last frame has had its time, "error" when
// the stream cannot be opened or read on (nothing is thrown).
class WebmPlayer : public engine::DisplayBitmap {
public:
    using DecoderCreate = std::function<std::shared_ptr<video_native::DecoderHandle>(
        const std::shared_ptr<video_native::IoHandle>&, bool)>;
    using DecoderInfo =
        std::function<std::vector<double>(const std::shared_ptr<video_native::DecoderHandle>&)>;
    static DecoderCreate hx_webm_decoder_create;
    static DecoderInfo hx_webm_decoder_get_info;
    // Shared zero bytes made by the first openStream; nothing reads them.
    static std::shared_ptr<const std::vector<uint8_t>> BLANK_BYTES;
    // The millisecond timer the clock reads (the application's by default).
    static std::function<int()> timer;

    WebmPlayer();
    ~WebmPlayer() override;

    double frameRate = 0;
    double duration = 0;
    std::shared_ptr<VpxDecoder> vpxDecoder;
    std::shared_ptr<video_native::DecoderHandle> webmDecoder;
    // Prepared for decoded sound when sound is enabled (little-endian samples); nothing fills it.
    std::optional<std::vector<uint8_t>> outputSound;
    bool soundEnabled = false;
    double startTime = 0;
    double lastDecodedVideoFrame = 0;
    bool playing = false;
    int renderedCount = 0;
    int renderedCount2 = 0;
    double lastDecodedVideoFrame2 = 0;
    double frameElapsed = 0;
    bool wasHitOnce = false;

    // False (after an "error" event) when the stream cannot be opened; an empty flag counts as
    // sound enabled.
    bool openStream(std::shared_ptr<WebmIo> io, std::optional<bool> soundEnabled = true);
    void changePlaying(bool play);
    double getElapsedTime() const;
    double elapsedTimeDiff() const;

    // Decodes every frame the clock has reached and shows the newest; run every game frame.
    void update();
    // Back to the first frame (a "restart" event); the clock starts again when playing.
    bool rewind();

    bool opened() const { return webmDecoder != nullptr; }
    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Where the video stands, in seconds: the frame due now while playing.
    double position() const;

private:
    static double now();
    void fail(const std::string& why);
    void complete();
    void showPicture();
    double endTime() const;

    std::shared_ptr<WebmIo> io_;
    std::optional<video_native::EncodedFrame> pending_;
    // Video seconds played before the last resume. The public counters start from 0 again after
    // a second pause; this does not, so the picture never waits for time already played.
    double playedBefore_ = 0;
    // Time of the newest decoded frame (the public one is cleared by pauses).
    double lastFrameTime_ = 0;
    bool finished_ = false;
    std::string error_;
    engine::HookId frameHook_ = 0;
};

} // namespace webm
