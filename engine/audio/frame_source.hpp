#pragma once

#include "engine/audio/sound_data.hpp"
#include "engine/audio/vorbis_reader.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The frames of one playing sound as the mixer reads them: a view of decoded samples, or a
// window that a streaming decoder keeps filled. Used by the mixing thread only.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Makes frames [first, first + count) readable and returns them, interleaved stereo, with
    // `available` set to how many of them exist (fewer only at the end of the data).
    // `count` is at most kMaxRequest.
    virtual const float* frames(int64_t first, int64_t count, int64_t& available) = 0;
    // True once decoding stopped on damaged data.
    virtual bool damaged() const { return false; }

    static constexpr int64_t kMaxRequest = 8192;

    // A source for `data`, or null when it has nothing to play. Opening a stream parses its
    // headers, so call this off the mixing thread.
    static std::unique_ptr<FrameSource> open(const std::shared_ptr<const SoundData>& data);
};

class PcmFrames final : public FrameSource {
public:
    explicit PcmFrames(std::shared_ptr<const SoundData> data);
    const float* frames(int64_t first, int64_t count, int64_t& available) override;

private:
    std::shared_ptr<const SoundData> data_;
};

// Decodes ahead into a window; moving back or far ahead seeks the decoder.
class VorbisStream final : public FrameSource {
public:
    explicit VorbisStream(std::shared_ptr<const SoundData> data);
    bool opened() const { return opened_; }
    const float* frames(int64_t first, int64_t count, int64_t& available) override;
    bool damaged() const override { return reader_.damaged(); }

private:
    static constexpr int64_t kWindow = kMaxRequest * 2;
    // Seeking is cheaper than decoding forward past this many frames.
    static constexpr int64_t kSkipLimit = 48000;

    std::shared_ptr<const SoundData> data_;
    VorbisReader reader_;
    bool opened_ = false;
    std::vector<float> window_;
    int64_t windowStart_ = 0; // frame number of window_[0]
    int64_t windowFrames_ = 0;
    int64_t decodedTo_ = 0; // the reader's position
};

} // namespace engine
