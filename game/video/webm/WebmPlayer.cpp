/*
 * Opens a WebM stream into a bitmap and keeps the clock that update reads. openStream builds the
 * decoders, sizes the bitmap and registers a frame hook that calls update. The clock has two
 * parts: playedBefore_ holds the seconds of earlier stretches of play, and startTime marks the
 * current stretch, which is added to playedBefore_ on pause, resume and completion. Failures in
 * opening, rewinding and decoding end in fail, which stops play and sends one error event until
 * rewind clears the error.
 */
#include "game/video/webm/WebmPlayer.hpp"

#include "engine/app/app.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/util/log.hpp"
#include "game/video/webm/WebmEvent.hpp"

#include <cmath>
#include <exception>

namespace webm {

namespace {

constexpr size_t kBlankBytes = 32768;

} // namespace

WebmPlayer::DecoderCreate WebmPlayer::hx_webm_decoder_create = video_native::hx_webm_decoder_create;
WebmPlayer::DecoderInfo WebmPlayer::hx_webm_decoder_get_info =
    video_native::hx_webm_decoder_get_info;
std::shared_ptr<const std::vector<uint8_t>> WebmPlayer::BLANK_BYTES;
std::function<int()> WebmPlayer::timer = [] { return engine::App::getTimer(); };

WebmPlayer::WebmPlayer() = default;

WebmPlayer::~WebmPlayer() {
    // The hook's lambda holds a bare this, so it has to be removed before the player goes away.
    if (frameHook_) {
        engine::removeHook(frameHook_);
    }
}

double WebmPlayer::now() {
    const int ms = timer ? timer() : 0;
    return ms > 0 ? ms / 1000.0 : 0;
}

double WebmPlayer::getElapsedTime() const {
    return now() - startTime;
}

double WebmPlayer::elapsedTimeDiff() const {
    return now() - startTime - frameElapsed;
}

// Resumed at 10 s and paused at 14 s, playedBefore_ is 4; resumed again at 20 s, the position at
// 21 s is 4 + 1 = 5.
double WebmPlayer::position() const {
    return playing ? playedBefore_ + elapsedTimeDiff() : playedBefore_;
}

bool WebmPlayer::openStream(std::shared_ptr<WebmIo> io, std::optional<bool> sound) {
    wasHitOnce = false;
    soundEnabled = sound.value_or(true);
    if (!BLANK_BYTES) {
        BLANK_BYTES = std::make_shared<const std::vector<uint8_t>>(kBlankBytes, uint8_t(0));
    }
    pixelSnapping = engine::PixelSnapping::AUTO;
    smoothing = true;
    try {
        if (!io) {
            throw video_native::WebmError("no byte source to read the video from");
        }
        io_ = io;
        vpxDecoder = std::make_shared<VpxDecoder>();
        webmDecoder = hx_webm_decoder_create(io->io, soundEnabled);
        const std::vector<double> info = hx_webm_decoder_get_info(webmDecoder);
        auto at = [&info](size_t i) { return i < info.size() ? info[i] : 0.0; };
        const double w = std::trunc(at(0));
        const double h = std::trunc(at(1));
        // Written as a negated range test so that a NaN size is refused too; 0.5 truncates to 0
        // and is refused as well.
        if (!(w >= 1 && h >= 1 && w <= video_native::WebmDemuxer::kMaxDimension &&
              h <= video_native::WebmDemuxer::kMaxDimension)) {
            throw video_native::WebmError("the stream gives no usable picture size");
        }
        setBitmapData(std::make_shared<engine::BitmapData>(int(w), int(h), false, 0));
        frameRate = at(2);
        duration = at(3);
    } catch (const std::exception& e) {
        webmDecoder.reset();
        fail(e.what());
        return false;
    }
    if (soundEnabled) {
        outputSound.emplace();
    }
    if (!frameHook_) {
        frameHook_ = engine::addFrameHook(engine::FramePhase::Tweens, [this](double) { update(); });
    }
    return true;
}

void WebmPlayer::changePlaying(bool play) {
    engine::Event restart(WebmEvent::RESTART);
    dispatchEvent(restart);
    if (!play) {
        if (playing) {
            playedBefore_ += elapsedTimeDiff();
        }
        renderedCount2 = renderedCount;
        lastDecodedVideoFrame2 = lastDecodedVideoFrame;
        renderedCount = 0;
        lastDecodedVideoFrame = 0;
        playing = false;
        return;
    }
    renderedCount = renderedCount2;
    lastDecodedVideoFrame = lastDecodedVideoFrame2;
    const bool wasPlaying = playing;
    // A resume while already playing banks the running stretch before startTime moves, or its
    // seconds would be lost from position().
    if (wasPlaying) {
        playedBefore_ += elapsedTimeDiff();
    }
    playing = true;
    startTime = now() - frameElapsed;
    WebmEvent started(WebmEvent::PLAY);
    dispatchEvent(started);
}

bool WebmPlayer::rewind() {
    if (!webmDecoder) {
        return false;
    }
    // The held frame was read from the old place in the stream; if kept, it would block the first
    // frames until its own time came.
    pending_.reset();
    finished_ = false;
    error_.clear();
    if (!webmDecoder->demuxer.rewind()) {
        fail(webmDecoder->demuxer.error());
        return false;
    }
    renderedCount = 0;
    lastDecodedVideoFrame = 0;
    lastFrameTime_ = 0;
    playedBefore_ = 0;
    startTime = now() - frameElapsed;
    engine::Event restart(WebmEvent::RESTART);
    dispatchEvent(restart);
    return true;
}

void WebmPlayer::fail(const std::string& why) {
    const bool first = error_.empty();
    // failed() tests for a non-empty error_, so an empty reason is given a text.
    error_ = why.empty() ? "the video cannot be read" : why;
    playing = false;
    if (first) {
        engine::logWarn("WebM video: " + error_);
        WebmEvent failed(WebmEvent::ERROR);
        dispatchEvent(failed);
    }
}

void WebmPlayer::complete() {
    // Set before the event, so that a listener may call rewind() and have its reset of finished_
    // last.
    finished_ = true;
    if (playing) {
        playedBefore_ += elapsedTimeDiff();
    }
    playing = false;
    WebmEvent done(WebmEvent::COMPLETE);
    dispatchEvent(done);
}

} // namespace webm
