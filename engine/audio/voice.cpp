/*
 * Mixes one sound into the output and keeps enough history to tell which position is being heard.
 * Positions are fixed-point source frames that advance by step_ for each output frame. The mixer
 * works ahead of the listener, so anchors pair a mixer frame with a position: pos_ is where mixing
 * continues, while heardPosition() answers for an earlier frame. Control calls set new anchors,
 * mix() moves pos_ and records wraps and the end, and report() copies the result out.
 */
#include "engine/audio/voice.hpp"

#include <algorithm>

namespace engine::mix {

// The data must not be null, as its rate and length are read here.
Voice::Voice(uint32_t id, std::shared_ptr<const SoundData> data,
             std::unique_ptr<FrameSource> source, int deviceRate, double pitch, bool looped,
             int64_t loopStart, float gain)
    : id_(id), data_(std::move(data)), source_(std::move(source)), deviceRate_(deviceRate),
      sourceRate_(data_->sampleRate()), end_(data_->lengthFrames()),
      step_(stepFor(sourceRate_, deviceRate, pitch)), looped_(looped), loopStart_(loopStart),
      gain_(gain), targetGain_(gain) {}

void Voice::startRun(int64_t anchorMix, int64_t positionFixed, int64_t now) {
    current_ = Anchor{anchorMix, positionFixed, step_, looped_, loopStart_};
    hasPrevious_ = false;
    ++run_;
    wraps_ = 0;
    state_ = VoiceState::Playing;
    gain_ = targetGain_;
    freshRun_ = true;
    // An anchor earlier than now means that part of the run has already gone by. With the anchor
    // at 1000, now at 1480 and a step of one frame, mixing starts 480 frames past the given
    // position.
    pos_ = positionAt(current_, now, end_);
}

void Voice::setGain(float gain) {
    targetGain_ = gain;
    // Before the first block of a run nothing has been heard, so the gain jumps; later changes are
    // ramped over a block to avoid a click.
    if (freshRun_ || state_ != VoiceState::Playing) {
        gain_ = gain;
    }
}

// Must run after the changed field is set, since the new anchor copies step, loop flag and loop
// start. The old anchor stays for frames that are mixed but not yet heard.
void Voice::reanchor(int64_t now) {
    if (state_ != VoiceState::Playing) {
        return;
    }
    previous_ = current_;
    hasPrevious_ = true;
    current_ = Anchor{now, pos_, step_, looped_, loopStart_};
}

// With the previous anchor at 1000 and the current one at 2000, frame 1500 is read from the
// previous one. A frame before both gives the position where the current anchor begins.
int64_t Voice::heardPosition(int64_t mixFrame) const {
    if (mixFrame >= current_.mixFrame) {
        return positionAt(current_, mixFrame, end_);
    }
    if (hasPrevious_ && mixFrame >= previous_.mixFrame) {
        return positionAt(previous_, mixFrame, end_);
    }
    return current_.position;
}

void Voice::play(int64_t startFrame, int64_t runStart, int64_t now) {
    int64_t start = std::clamp<int64_t>(startFrame, 0, end_);
    startRun(runStart, toFixed(start), now);
}

void Voice::pause(uint64_t epoch, int64_t reference, int64_t now) {
    // Ended is accepted too, because the mixer reaches the end before the listener does.
    if (state_ != VoiceState::Playing && state_ != VoiceState::Ended) {
        return;
    }
    // Pause where the listener is, so that the position read at the pause is where it resumes.
    int64_t at = std::min(std::max(reference, current_.mixFrame), now);
    pausedPos_ = heardPosition(at);
    pausedEpoch_ = epoch;
    pausedReference_ = at;
    state_ = VoiceState::Paused;
}

void Voice::resume(uint64_t epoch, int64_t runStart, int64_t now) {
    if (state_ != VoiceState::Paused) {
        return;
    }
    // Paused and resumed within one frame: the voice carries on as if it had not stopped.
    int64_t anchorMix = epoch == pausedEpoch_ ? pausedReference_ : runStart;
    startRun(std::min(anchorMix, now), pausedPos_, now);
}

void Voice::stop() {
    state_ = VoiceState::Stopped;
    pos_ = 0;
}

void Voice::seek(int64_t frame, int64_t reference, int64_t now) {
    int64_t target = toFixed(std::clamp<int64_t>(frame, 0, end_));
    switch (state_) {
    case VoiceState::Paused:
        pausedPos_ = target;
        break;
    case VoiceState::Playing:
    case VoiceState::Ended:
        // The caller read the time as heard at `reference`; keep the new position in step with it.
        startRun(std::min(std::max(reference, current_.mixFrame), now), target, now);
        break;
    case VoiceState::Stopped:
        break;
    }
}

void Voice::setLooped(bool looped, int64_t now) {
    looped_ = looped;
    reanchor(now);
}

void Voice::setLoopStart(int64_t frame, int64_t now) {
    loopStart_ = std::max<int64_t>(frame, 0);
    reanchor(now);
}

void Voice::setPitch(double pitch, int64_t now) {
    step_ = stepFor(sourceRate_, deviceRate_, pitch);
    reanchor(now);
}

// Expects pos_ at or past the end and end_ above 0. The overshoot is kept so that the loop does
// not drift: with a loop from 4 to 6, position 11 is 5 past the end, 5 % 2 leaves 1, and mixing
// goes on at 5. A loop start at or past the end counts as 0.
void Voice::wrap(int64_t mixFrame) {
    int64_t loopStart = loopStart_ < end_ ? loopStart_ : 0;
    int64_t loopLength = toFixed(end_ - loopStart);
    pos_ = toFixed(loopStart) + (pos_ - toFixed(end_)) % loopLength;
    // A ring that keeps just the latest kWrapHistory wrap times, while wraps_ counts on.
    wrapMix_[wraps_ % kWrapHistory] = mixFrame;
    ++wraps_;
}

void Voice::mix(float* out, int frames, int64_t blockStart) {
    if (state_ != VoiceState::Playing || frames <= 0) {
        gain_ = targetGain_;
        return;
    }
    freshRun_ = false;
    float gain = gain_;
    float gainStep = (targetGain_ - gain_) / float(frames);
    int produced = 0;
    while (produced < frames && state_ == VoiceState::Playing) {
        int64_t first = pos_ >> kFracBits;
        if (first >= end_) {
            // An empty sound must end even when looped, as wrapping it would divide by zero.
            if (looped_ && end_ > 0) {
                wrap(blockStart + produced);
                continue;
            }
            state_ = VoiceState::Ended;
            endMix_ = blockStart + produced;
            break;
        }
        // Rounded up to count the output frames that start before the end: 10 source frames left
        // at a step of 3 give 4, at 0, 3, 6 and 9.
        int64_t toEnd = (toFixed(end_) - pos_ + step_ - 1) / step_;
        int chunk = static_cast<int>(std::min<int64_t>(frames - produced, toEnd));
        int64_t last = (pos_ + int64_t(chunk - 1) * step_) >> kFracBits;
        // Interpolation needs the frame after the last one: from 10 to 13 that is 5 frames, unless
        // the end cuts it short.
        int64_t need = std::min(last + 2, end_) - first;
        int64_t available = 0;
        const float* src = source_->frames(first, need, available);
        if (available < need) {
            // The stream holds less than it declared: it ends here.
            end_ = first + available;
            endedEarly_ = true;
            continue;
        }
        mixChunk(out + produced * 2, chunk, src, first, available, gain, gainStep);
        pos_ += int64_t(chunk) * step_;
        produced += chunk;
    }
    // An end reached on the block's last frame counts now, not at the next block.
    if (state_ == VoiceState::Playing && (pos_ >> kFracBits) >= end_) {
        if (looped_ && end_ > 0) {
            wrap(blockStart + produced);
        } else {
            state_ = VoiceState::Ended;
            endMix_ = blockStart + produced;
        }
    }
    // Lands exactly on the target, whatever the ramp's rounding or an early end left over.
    gain_ = targetGain_;
}

namespace {

// Gain per output frame: constant, or a ramp computed from the frame index so that no sum is
// carried from frame to frame (which would keep the loops from vectorising).
struct ConstantGain {
    float value;
    float at(int) const { return value; }
};
struct RampGain {
    float start;
    float step;
    float at(int k) const { return start + step * float(k); }
};

template <typename Gain> void copyFrames(float* out, const float* src, int frames, Gain gain) {
    for (int k = 0; k < frames; ++k) {
        float g = gain.at(k);
        out[2 * k] += src[2 * k] * g;
        out[2 * k + 1] += src[2 * k + 1] * g;
    }
}

template <typename Gain>
void resampleFrames(float* out, const float* src, int frames, int64_t pos, int64_t step,
                    int64_t firstFrame, int64_t lastIndex, Gain gain) {
    constexpr float kFracScale = 1.0f / float(kOne);
    for (int k = 0; k < frames; ++k) {
        int64_t p = pos + int64_t(k) * step;
        int64_t i = (p >> kFracBits) - firstFrame;
        // The final frame has no neighbour and is blended with itself.
        int64_t j = std::min(i + 1, lastIndex);
        // The fraction is the weight of the next frame: 0.25 between samples 0 and 1 gives 0.25.
        float frac = float(p & kFracMask) * kFracScale;
        float left = src[2 * i] + (src[2 * j] - src[2 * i]) * frac;
        float right = src[2 * i + 1] + (src[2 * j + 1] - src[2 * i + 1]) * frac;
        float g = gain.at(k);
        out[2 * k] += left * g;
        out[2 * k + 1] += right * g;
    }
}

} // namespace

void Voice::mixChunk(float* out, int frames, const float* src, int64_t firstFrame,
                     int64_t available, float& gain, float gainStep) const {
    // Equal rates are not enough: a run that starts between two frames, at 10.5 say, still has to
    // be interpolated throughout.
    const bool copy = step_ == kOne && (pos_ & kFracMask) == 0;
    if (gainStep == 0) {
        ConstantGain g{gain};
        if (copy) {
            copyFrames(out, src, frames, g);
        } else {
            resampleFrames(out, src, frames, pos_, step_, firstFrame, available - 1, g);
        }
        return;
    }
    RampGain g{gain, gainStep};
    if (copy) {
        copyFrames(out, src, frames, g);
    } else {
        resampleFrames(out, src, frames, pos_, step_, firstFrame, available - 1, g);
    }
    // Passed back by reference so that the next chunk of the block takes up the ramp where this
    // one stopped.
    gain += gainStep * float(frames);
}

VoiceReport Voice::report() const {
    VoiceReport r;
    r.id = id_;
    r.ackSeq = ackSeq;
    r.state = state_;
    r.current = current_;
    r.previous = previous_;
    r.hasPrevious = hasPrevious_;
    // The length as now known, which is shorter than declared once a stream has run out early.
    r.length = end_;
    r.sampleRate = sourceRate_;
    r.endMix = endMix_;
    r.pausedPosition = pausedPos_;
    r.run = run_;
    r.wraps = wraps_;
    r.wrapMix = wrapMix_;
    r.endedEarly = endedEarly_;
    r.damaged = source_->damaged();
    return r;
}

} // namespace engine::mix
