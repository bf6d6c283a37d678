/*
 * Does the per-frame work on the main thread: first events, then the picture. libVLC's threads
 * leave flags in the record; checkFlags consumes them and runs the matching status method, which
 * updates state and calls the owner's callback. The first playing event leads to
 * videoInitComplete, and until that has found a picture size and set initComplete, render copies
 * nothing. A callback may dispose the bitmap, which frees the record, so isDisposed is checked
 * before the record is used again.
 */
#include "engine/gfx/bitmap_data.hpp"
#include "engine/util/error.hpp"
#include "engine/util/log.hpp"
#include "game/video/vlc/VlcBitmap.hpp"
#include "game/video/vlc/VlcPlaybackRecord.hpp"

#include <algorithm>
#include <exception>

namespace vlc {

void VlcBitmap::vLoop(engine::Event&) {
    checkFlags();
    if (!isDisposed) {
        render();
    }
}

bool VlcBitmap::call(const Callback& callback) {
    if (callback) {
        // The callback may clear the field it was called through.
        Callback keep = callback;
        keep();
    }
    return !isDisposed;
}

// Marks the slot handled before running the effect, so an event that arrives during the effect
// sets it waiting again and is seen next frame.
bool VlcBitmap::handle(std::atomic<int32_t>& slot, const std::function<void()>& effect) {
    int32_t waiting = kSlotWaiting;
    if (slot.compare_exchange_strong(waiting, kSlotHandled)) {
        effect();
    }
    return !isDisposed;
}

void VlcBitmap::checkFlags() {
    if (isDisposed || !libvlc) {
        return;
    }
    VlcPlaybackRecord& r = *libvlc;
    if (!handle(r.playing, [this] { statusOnPlaying(); })) {
        return;
    }
    // An earlier playing event found no size, so the set-up is tried again each frame until one is
    // known.
    if (awaitingSize_) {
        videoInitComplete();
        if (isDisposed) {
            return;
        }
    }
    // An error already reported suppresses the timeout, and clearing the deadline keeps it from
    // firing every frame.
    if (!initComplete && startDeadline_ && timer && timer() > *startDeadline_ &&
        r.error.load() != kSlotHandled) {
        engine::logError("video: playback did not start in time");
        startDeadline_.reset();
        r.error.store(kSlotWaiting);
    }
    if (!handle(r.paused, [this] { statusOnPaused(); }) ||
        !handle(r.stopped, [this] { statusOnStopped(); }) ||
        !handle(r.endReached, [this] { statusOnEndReached(); })) {
        return;
    }
    // The event thread stores the time before the flag, so clearing the flag first means the time
    // read is at least as new. Several updates within a frame give one onProgress.
    if (r.timeChanged.exchange(0)) {
        statusOnTimeChanged(r.time.load());
        if (isDisposed) {
            return;
        }
    }
    if (!handle(r.error, [this] { statusOnError(); }) ||
        !handle(r.seekableChanged, [this] { statusOnSeekableChanged(1); }) ||
        !handle(r.opening, [this] { statusOnOpening(); }) ||
        !handle(r.buffering, [this] { statusOnBuffering(); })) {
        return;
    }
    handle(r.forward, [] {});
    handle(r.backward, [] {});
}

void VlcBitmap::statusOnOpening() {
    call(onOpening);
}

void VlcBitmap::statusOnBuffering() {
    call(onBuffer);
}

void VlcBitmap::statusOnPlaying() {
    if (initComplete || awaitingSize_) {
        return;
    }
    isPlaying = true;
    startDeadline_.reset();
    videoInitComplete();
}

void VlcBitmap::statusOnPaused() {
    isPlaying = false;
    call(onPause);
}

void VlcBitmap::statusOnStopped() {
    isPlaying = false;
    call(onStop);
}

void VlcBitmap::statusOnEndReached() {
    isPlaying = false;
    call(onComplete);
}

void VlcBitmap::statusOnError() {
    call(onError);
}

void VlcBitmap::statusOnTimeChanged(int newTime) {
    time = newTime;
    call(onProgress);
}

void VlcBitmap::statusOnSeekableChanged(int) {
    call(onSeek);
}

void VlcBitmap::videoInitComplete() {
    unsigned w = 0;
    unsigned h = 0;
    if (libvlc && libvlc->player) {
        if (libvlc_video_get_size(libvlc->player, 0, &w, &h) != 0) {
            w = h = 0;
        }
        if (libvlc->media) {
            duration = double(libvlc_media_get_duration(libvlc->media));
        }
        length = double(libvlc_media_player_get_length(libvlc->player));
    }
    if ((w == 0 || h == 0) && libvlc) {
        // libVLC may report playing before its video output knows the size.
        w = libvlc->formatWidth.load();
        h = libvlc->formatHeight.load();
    }
    if (w == 0 || h == 0) {
        awaitingSize_ = true;
        return;
    }
    awaitingSize_ = false;
    videoWidth = int(w);
    videoHeight = int(h);

    if (const auto& current = bitmapData()) {
        current->dispose();
    }
    for (auto* extra : {&texture, &texture2}) {
        if (*extra) {
            (*extra)->dispose();
        }
    }
    setBitmapData(std::make_shared<engine::BitmapData>(videoWidth, videoHeight, true, 0));
    frameRect = {0, 0, double(videoWidth), double(videoHeight)};
    smoothing = true;
    setWidth(_width.value_or(videoWidth));
    setHeight(_height.value_or(videoHeight));
    bufferMem = {};
    frameSize = videoWidth * videoHeight * 4;
    // setVolume ignores calls until initComplete is set, so the stored volume can only be applied
    // after this.
    initComplete = true;
    setVolume(volume_);
    call(onVideoReady);
}

void VlcBitmap::render() {
    const int now = timer ? timer() : 0;
    // At 60 frames a second, a pass at 1000 ms skips the frame at 1017 (17 < 29) and allows the
    // one at 1033.
    if (now - oldTime < kFrameIntervalMs) {
        return;
    }
    oldTime = now;
    if (!isPlaying || renderFailed_ || !libvlc || !initComplete) {
        return;
    }
    VlcPlaybackRecord& r = *libvlc;
    try {
        // Keeps the decoder from writing or replacing the buffers while they are read. toggle
        // names the buffer locked last, which is complete once the mutex is free.
        std::lock_guard<std::mutex> lock(r.mutex);
        const uint8_t* buffer = r.toggle != 0 ? r.frameBuffers[1] : r.frameBuffers[0];
        if (!buffer) {
            return;
        }
        const size_t available = size_t(r.bufferWidth) * r.bufferHeight * 4;
        // Capped by what the buffer holds, as the format can change after frameSize was computed.
        bufferMem = {buffer, std::min(size_t(frameSize), available)};
        const uint32_t written = r.framesWritten.load();
        // No frame was finished since the last copy, so there is nothing newer to show.
        if (written == lastFrameWritten_) {
            return;
        }
        lastFrameWritten_ = written;
        copyFrame(buffer, r.bufferWidth, r.bufferHeight);
        ++framesCopied_;
    } catch (const std::exception& e) {
        // The picture can no longer be shown: say so once and let the owner move on.
        renderFailed_ = true;
        isPlaying = false;
        engine::logError(std::string("render broke xd: ") + e.what());
        // The lock was released when the exception left the try block, so this callback may call
        // play, which takes the same mutex.
        call(onError);
    }
}

void VlcBitmap::copyFrame(const uint8_t* buffer, unsigned bufferWidth, unsigned bufferHeight) {
    const auto& target = bitmapData();
    if (!target || target->disposed()) {
        throw engine::Error("the video's bitmap data was disposed");
    }
    const unsigned rows = std::min(unsigned(videoHeight), bufferHeight);
    const unsigned cols = std::min(unsigned(videoWidth), bufferWidth);
    // The copied rows are contiguous only when the full buffer width is used. Otherwise each row
    // goes alone: with a 1920-wide buffer and a 1280-wide video, the source steps 7680 bytes and
    // 5120 are taken.
    if (cols == bufferWidth) {
        target->setPixels({0, 0, double(cols), double(rows)}, {buffer, size_t(cols) * rows * 4},
                          engine::PixelOrder::BGRX);
        return;
    }
    const size_t pitch = size_t(bufferWidth) * 4;
    for (unsigned row = 0; row < rows; ++row) {
        target->setPixels({0, double(row), double(cols), 1}, {buffer + row * pitch, cols * 4u},
                          engine::PixelOrder::BGRX);
    }
}

} // namespace vlc
