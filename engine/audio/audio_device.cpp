/*
 * Owns the mixer and can run it on the calling thread. When the null device follows elapsed time,
 * onFrame passes the seconds to mixElapsed, which turns them into whole frames for mixNow.
 */
#include "engine/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::AudioDevice(int sampleRate, int bufferFrames)
    : mixer_(std::make_unique<mix::Mixer>(sampleRate)), bufferFrames_(bufferFrames) {}

AudioDevice::~AudioDevice() = default;

// The new mixer starts with no voices and a frame count of zero.
void AudioDevice::replaceMixer(int sampleRate) {
    mixer_ = std::make_unique<mix::Mixer>(sampleRate);
}

void AudioDevice::mixNow(int64_t frames, std::vector<float>* out) {
    scratch_.resize(kChunk * 2);
    while (frames > 0) {
        // A request for 10000 frames runs as 4096, 4096 and 1808.
        int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        mixer_->mix(scratch_.data(), n);
        if (out != nullptr) {
            out->insert(out->end(), scratch_.begin(), scratch_.begin() + n * 2);
        }
        frames -= n;
    }
}

void AudioDevice::mixElapsed(double elapsedSeconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(elapsedSeconds > 0)) {
        return;
    }
    double exact = elapsedSeconds * sampleRate() + carry_;
    double whole = std::floor(exact);
    // At 44100 Hz, 0.0167 s is 736.47 frames: 736 are mixed and 0.47 is carried, so rounding does
    // not build up into drift.
    carry_ = exact - whole;
    mixNow(static_cast<int64_t>(whole));
}

NullAudioDevice::NullAudioDevice(int sampleRate, bool followElapsed)
    : AudioDevice(sampleRate, mix::Voice::kMaxBlock), follow_(followElapsed) {}

void NullAudioDevice::onFrame(double elapsedSeconds) {
    if (follow_) {
        mixElapsed(elapsedSeconds);
    }
}

} // namespace engine
