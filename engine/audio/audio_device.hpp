#pragma once

#include "engine/audio/mixer.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Where the mixed audio goes: the SDL device, or the null device that tests step by hand.
class AudioDevice {
public:
    virtual ~AudioDevice();

    mix::Mixer& mixer() { return *mixer_; }
    int sampleRate() const { return mixer_->sampleRate(); }
    int bufferFrames() const { return bufferFrames_; }

    virtual bool isNull() const = 0;
    // Main thread: the mixer frame the listener hears now; never decreases.
    virtual int64_t heardFrame() = 0;
    // Main thread, once a game frame before the sound update reads the time.
    virtual void onFrame(double /*elapsedSeconds*/) {}
    // Main thread: SDL reports that the output device `which` went away.
    virtual void onDeviceRemoved(uint32_t /*which*/) {}

protected:
    AudioDevice(int sampleRate, int bufferFrames);
    void replaceMixer(int sampleRate);
    // Mixes on the calling thread, discarding the output unless `out` is given.
    void mixNow(int64_t frames, std::vector<float>* out = nullptr);
    // Mixes as many frames as `elapsedSeconds` lasts, carrying the fraction to the next call.
    void mixElapsed(double elapsedSeconds);

    std::unique_ptr<mix::Mixer> mixer_;
    int bufferFrames_;

private:
    static constexpr int kChunk = 4096;
    std::vector<float> scratch_;
    double carry_ = 0;
};

// No output. The mixer runs only when asked: by advance(), or by the game's elapsed time when
// following it. What it mixed is what counts as heard, with no latency, so runs are exact and
// repeatable.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000, bool followElapsed = true);

    // Mixes `frames` frames now; appends them (interleaved stereo) to `out` when given.
    void advance(int64_t frames, std::vector<float>* out = nullptr) { mixNow(frames, out); }
    int64_t mixedFrames() const { return mixer_->mixedFrames(); }

    void setFollowElapsed(bool follow) { follow_ = follow; }
    bool followsElapsed() const { return follow_; }

    bool isNull() const override { return true; }
    int64_t heardFrame() override { return mixer_->mixedFrames(); }
    void onFrame(double elapsedSeconds) override;

private:
    bool follow_;
};

} // namespace engine
