/*
 * Serves a sound's frames straight from decoded samples or through a Vorbis decoder, as
 * FrameSource::open chooses. The decoder path keeps a sliding window: new frames are appended at
 * its end and those before the request are dropped. Between calls windowStart_ + windowFrames_
 * equals decodedTo_, which is how a request tells whether to reuse the window, decode forward or
 * seek.
 */
#include "engine/audio/frame_source.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

std::unique_ptr<FrameSource> FrameSource::open(const std::shared_ptr<const SoundData>& data) {
    if (data == nullptr || data->lengthFrames() <= 0) {
        return nullptr;
    }
    if (!data->streamed()) {
        return std::make_unique<PcmFrames>(data);
    }
    auto stream = std::make_unique<VorbisStream>(data);
    if (!stream->opened()) {
        return nullptr;
    }
    return stream;
}

PcmFrames::PcmFrames(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}

const float* PcmFrames::frames(int64_t first, int64_t count, int64_t& available) {
    int64_t length = data_->lengthFrames();
    // A start past the end is held at the end, giving zero available frames and a pointer that
    // must not be read.
    first = std::clamp<int64_t>(first, 0, length);
    available = std::min(count, length - first);
    return data_->pcm().data() + first * 2;
}

VorbisStream::VorbisStream(std::shared_ptr<const SoundData> data)
    : data_(std::move(data)), window_(static_cast<size_t>(kWindow) * 2) {
    opened_ = reader_.open(*data_->compressed());
}

const float* VorbisStream::frames(int64_t first, int64_t count, int64_t& available) {
    count = std::min(count, kMaxRequest);
    int64_t windowEnd = windowStart_ + windowFrames_;
    // With decodedTo_ at 10000, a request at 58000 is reached by decoding forward, while one at
    // 58001 seeks.
    if (first < windowStart_ || first > decodedTo_ + kSkipLimit) {
        windowFrames_ = 0;
        // After a failure both positions sit far above any real frame, so the next request looks
        // like a move back. Using a quarter of the maximum leaves room to add kSkipLimit without
        // overflow.
        if (!reader_.seek(first)) {
            // Unknown decoder position: the next request seeks again.
            windowStart_ = decodedTo_ = std::numeric_limits<int64_t>::max() / 4;
            available = 0;
            return window_.data();
        }
        windowStart_ = decodedTo_ = first;
    } else if (first > windowEnd) {
        // Decode forward through a short gap rather than seeking.
        windowStart_ = decodedTo_;
        windowFrames_ = 0;
        while (decodedTo_ < first) {
            // The window serves as scratch space for skipped frames. Capping the read at the
            // remaining gap keeps the decoder from passing `first`.
            int64_t got = reader_.read(window_.data(), std::min(first - decodedTo_, kWindow));
            if (got <= 0) {
                break;
            }
            decodedTo_ += got;
        }
        windowStart_ = decodedTo_;
    }
    // Drop the frames before `first` so that the request fits.
    if (first > windowStart_) {
        int64_t drop = std::min(first - windowStart_, windowFrames_);
        std::memmove(window_.data(), window_.data() + drop * 2,
                     static_cast<size_t>(windowFrames_ - drop) * 2 * sizeof(float));
        windowFrames_ -= drop;
        windowStart_ += drop;
    }
    while (windowStart_ + windowFrames_ < first + count && windowFrames_ < kWindow) {
        // Reads ask for all the free room, not just the request, which is what decodes ahead.
        int64_t room = kWindow - windowFrames_;
        int64_t got = reader_.read(window_.data() + windowFrames_ * 2, room);
        if (got <= 0) {
            break;
        }
        windowFrames_ += got;
        decodedTo_ += got;
    }
    int64_t offset = first - windowStart_;
    // When the data ends before `first` the difference is negative, and the clamp turns it into
    // zero.
    available = std::clamp<int64_t>(windowFrames_ - offset, 0, count);
    return available > 0 ? window_.data() + offset * 2 : window_.data();
}

} // namespace engine
