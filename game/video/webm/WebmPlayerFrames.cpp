/*
 * Turns the clock's position into decoded pictures. update takes frames from the demuxer one at a
 * time, decodes those that are due and has showPicture copy just the newest to the bitmap. A frame
 * read too early waits in pending_ for a later update, and once the stream runs dry endTime
 * decides when the video is complete.
 */
#include "engine/gfx/bitmap_data.hpp"
#include "game/video/webm/WebmPlayer.hpp"

#include <algorithm>

namespace webm {

namespace {

// After a long stall the player catches up over several frames instead of freezing in one.
constexpr int kMaxFramesPerUpdate = 30;
// Frame times are read from the file in whole milliseconds at best.
constexpr double kTimeSlack = 1e-6;

} // namespace

// At 25 frames a second a last frame at 9.96 s ends at 10 s, even when duration is 0.
double WebmPlayer::endTime() const {
    const double lastShown = frameRate > 0 ? lastFrameTime_ + 1 / frameRate : lastFrameTime_;
    return std::max(duration, lastShown);
}

void WebmPlayer::update() {
    if (!playing || !webmDecoder || finished_ || failed()) {
        return;
    }
    const double due = position() + kTimeSlack;
    video_native::WebmDemuxer& demuxer = webmDecoder->demuxer;
    bool drew = false;
    for (int decoded = 0; decoded < kMaxFramesPerUpdate; ++decoded) {
        if (!pending_) {
            pending_ = demuxer.nextFrame();
        }
        if (!pending_) {
            if (demuxer.failed()) {
                fail(demuxer.error());
            } else if (due >= endTime()) {
                complete();
            }
            break;
        }
        // With frames at 0, 0.04, 0.08 and 0.12 and 0.1 due, three are decoded and the fourth is
        // held.
        if (pending_->time > due) {
            break;
        }
        // Late frames are decoded even though they are not shown, since later VP8 and VP9 pictures
        // are predicted from earlier ones.
        if (!vpxDecoder || !vpxDecoder->context ||
            !vpxDecoder->context->decode(pending_->bytes, demuxer.info().codec)) {
            fail(vpxDecoder && vpxDecoder->context ? vpxDecoder->context->error()
                                                   : "no video decoder");
            break;
        }
        ++renderedCount;
        lastDecodedVideoFrame = pending_->time;
        lastFrameTime_ = pending_->time;
        pending_.reset();
        drew = true;
    }
    if (drew) {
        showPicture();
    }
}

void WebmPlayer::showPicture() {
    const auto& frame = bitmapData();
    const video_native::VpxFrameDecoder& decoder = *vpxDecoder->context;
    if (!frame || decoder.picture().empty()) {
        return;
    }
    frame->setPixels({0, 0, double(decoder.width()), double(decoder.height())}, decoder.picture(),
                     engine::PixelOrder::BGRX);
}

} // namespace webm
