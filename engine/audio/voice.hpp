#pragma once

#include "engine/audio/frame_source.hpp"
#include "engine/audio/mix_protocol.hpp"

#include <cstdint>
#include <memory>

namespace engine::mix {

// One sound as the mixer plays it: its position, its gain and how it reads and resamples its
// frames. Built on the main thread, then owned and used by the mixing thread only.
class Voice {
public:
    Voice(uint32_t id, std::shared_ptr<const SoundData> data, std::unique_ptr<FrameSource> source,
          int deviceRate, double pitch, bool looped, int64_t loopStart, float gain);

    uint32_t id() const { return id_; }
    uint64_t ackSeq = 0;

    // `now` is the mixer frame at which the command takes effect. `runStart` is where the mixer
    // lines up a new run (the first block of this frame's commands), `reference` the heard frame
    // of the caller's snapshot; both are already limited to a short span before `now`.
    void play(int64_t startFrame, int64_t runStart, int64_t now);
    void pause(uint64_t epoch, int64_t reference, int64_t now);
    void resume(uint64_t epoch, int64_t runStart, int64_t now);
    void stop();
    void seek(int64_t frame, int64_t reference, int64_t now);
    void setLooped(bool looped, int64_t now);
    void setLoopStart(int64_t frame, int64_t now);
    void setPitch(double pitch, int64_t now);
    void setGain(float gain);

    // Adds `frames` output frames into `out` (interleaved stereo); `blockStart` is the mixer
    // frame of out[0]. At most 512 frames a call.
    void mix(float* out, int frames, int64_t blockStart);

    VoiceReport report() const;

    static constexpr int kMaxBlock = 512;

private:
    void startRun(int64_t anchorMix, int64_t positionFixed, int64_t now);
    void reanchor(int64_t now);
    int64_t heardPosition(int64_t mixFrame) const;
    void wrap(int64_t mixFrame);
    void mixChunk(float* out, int frames, const float* src, int64_t firstFrame, int64_t available,
                  float& gain, float gainStep) const;

    uint32_t id_;
    std::shared_ptr<const SoundData> data_;
    std::unique_ptr<FrameSource> source_;
    int deviceRate_;
    int sourceRate_;
    int64_t end_; // frames that play
    VoiceState state_ = VoiceState::Stopped;
    int64_t pos_ = 0; // fixed point, at the next frame to mix
    int64_t step_;
    bool looped_;
    int64_t loopStart_;
    float gain_;
    float targetGain_;
    Anchor current_;
    Anchor previous_;
    bool hasPrevious_ = false;
    int64_t endMix_ = 0;
    int64_t pausedPos_ = 0;
    uint64_t pausedEpoch_ = 0;
    int64_t pausedReference_ = 0;
    uint64_t run_ = 0;
    uint64_t wraps_ = 0;
    std::array<int64_t, kWrapHistory> wrapMix_{};
    bool endedEarly_ = false;
    // A run that has not been mixed yet takes a new gain at once instead of ramping to it.
    bool freshRun_ = false;
};

} // namespace engine::mix
