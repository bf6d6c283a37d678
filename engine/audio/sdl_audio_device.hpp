#pragma once

#include "engine/audio/audio_device.hpp"
#include "engine/audio/playback_clock.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

struct AudioDeviceConfig {
    int preferredRate = 48000; // the device may choose its own (44.1 kHz, ...)
    int bufferFrames = 512;
    // SDL's "dummy" and "disk" drivers output nothing in real time; the null device serves
    // better, so open() refuses them unless asked.
    bool acceptSilentDrivers = false;
};

// The SDL audio device: float stereo at the device's rate, mixed in SDL's callback thread.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null, with the reason logged, when SDL cannot open a device.
    static std::unique_ptr<SdlAudioDevice> open(const AudioDeviceConfig& config);
    ~SdlAudioDevice() override;

    bool isNull() const override { return false; }
    int64_t heardFrame() override;
    // A lost device is closed; from then on the game's frames drive the mixer, so sounds keep
    // their pace and still end.
    void onDeviceRemoved(uint32_t which) override;
    void onFrame(double elapsedSeconds) override;
    bool lost() const { return id_ == 0; }
    uint32_t deviceId() const { return id_; }

    void setLatencyFrames(double frames);
    const std::string& driver() const { return driver_; }
    // Callbacks seen so far (tests wait on it).
    int64_t callbacks() const;

private:
    SdlAudioDevice(int sampleRate, int bufferFrames);
    static void callback(void* self, unsigned char* stream, int length);

    uint32_t id_ = 0;
    std::string driver_;
    mutable std::mutex clockLock_;
    PlaybackClock clock_;
    int64_t callbacks_ = 0;
    double lostHeardOffset_ = 0;
};

// The engine's monotonic clock (clock::monotonicSeconds()), which the playback line runs on.
double wallSeconds();

} // namespace engine
