#include "engine/audio/playback_clock.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Share of each callback's timing error taken into the line: small enough to average out
// scheduling jitter, large enough to follow a device clock that drifts from the wall clock.
constexpr double kGain = 0.05;
// An error larger than this (in seconds) is a restart or a stall, not jitter: start over.
constexpr double kSnapSeconds = 0.1;

} // namespace

PlaybackClock::PlaybackClock(int sampleRate, double latencyFrames)
    : rate_(sampleRate), latency_(latencyFrames) {}

void PlaybackClock::reset() {
    started_ = false;
    mixed_ = 0;
    lastHeard_ = 0;
}

void PlaybackClock::onMixed(double wallSeconds, int64_t mixedFrames) {
    mixed_ = mixedFrames;
    double predicted = lineFrames_ + (wallSeconds - lineTime_) * rate_;
    double error = double(mixedFrames) - predicted;
    if (!started_ || std::abs(error) > kSnapSeconds * rate_) {
        started_ = true;
        callbacks_ = 1;
        lineTime_ = wallSeconds;
        lineFrames_ = double(mixedFrames);
        return;
    }
    // A plain average over the first callbacks, so that the line settles quickly.
    ++callbacks_;
    double gain = std::max(kGain, 1.0 / double(callbacks_));
    lineTime_ = wallSeconds;
    lineFrames_ = predicted + gain * error;
}

double PlaybackClock::heardFrame(double wallSeconds) {
    if (!started_) {
        return lastHeard_;
    }
    double estimate = lineFrames_ + (wallSeconds - lineTime_) * rate_ - latency_;
    estimate = std::min(estimate, double(mixed_));
    lastHeard_ = std::max({lastHeard_, estimate, 0.0});
    return lastHeard_;
}

} // namespace engine
