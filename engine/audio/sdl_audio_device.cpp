/*
 * Opens an SDL output whose callback thread pulls float stereo from the mixer, and turns the
 * moments of those callbacks into an estimate of the frame being heard. The callback and the
 * callers of heardFrame() share the playback clock and the callback count, both guarded by
 * clockLock_. Once the device is removed, id_ is 0, onFrame() drives the mixer instead, and the
 * heard position trails the mixed count by a fixed distance.
 */
#include "engine/audio/sdl_audio_device.hpp"

#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

double wallSeconds() {
    return clock::monotonicSeconds();
}

SdlAudioDevice::SdlAudioDevice(int sampleRate, int bufferFrames)
    : AudioDevice(sampleRate, bufferFrames), clock_(sampleRate, 2.0 * bufferFrames) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const AudioDeviceConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn(std::string("audio: no SDL audio (") + SDL_GetError() + "); sounds stay silent");
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    std::string driver = current != nullptr ? current : "";
    if (!config.acceptSilentDrivers && (driver == "dummy" || driver == "disk")) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made before the device is opened, because SDL needs its address as userdata. If opening
    // fails, id_ is still 0, so the destructor leaves SDL alone and the error path below shuts the
    // subsystem down itself.
    std::unique_ptr<SdlAudioDevice> device(
        new SdlAudioDevice(config.preferredRate, config.bufferFrames));
    SDL_AudioSpec want{};
    want.freq = config.preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(config.bufferFrames);
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the rate may change; SDL converts anything else, so the callback always gets
    // float stereo in blocks of the size asked for.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        logWarn(std::string("audio: cannot open a device (") + SDL_GetError() +
                "); sounds stay silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    device->driver_ = driver;
    // SDL opens a device paused, so no callback can be using the mixer or the clock while they are
    // swapped here; unpausing has to stay after this.
    if (have.freq != config.preferredRate) {
        device->replaceMixer(have.freq);
        device->clock_ = PlaybackClock(have.freq, 2.0 * config.bufferFrames);
    }
    logInfo("audio: " + driver + " device at " + std::to_string(have.freq) + " Hz, " +
            std::to_string(config.bufferFrames) + " frames a buffer");
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Taken before mixing, so that the time the mixer needs does not shift the line. A frame is 8
    // bytes: a 4096-byte stream is 512 frames.
    double now = wallSeconds();
    int frames = length / static_cast<int>(2 * sizeof(float));
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    std::lock_guard guard(device->clockLock_);
    device->clock_.onMixed(now, device->mixer_->mixedFrames());
    ++device->callbacks_;
}

void SdlAudioDevice::onDeviceRemoved(uint32_t which) {
    if (id_ == 0 || which != id_) {
        return;
    }
    // Read while id_ is still set, since heardFrame() takes its other branch once the device
    // counts as lost. clockLock_ must not be held across the close, which waits for a running
    // callback that may want the same lock.
    int64_t heard = heardFrame();
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    id_ = 0;
    lostHeardOffset_ = double(mixer_->mixedFrames() - heard);
    logWarn("audio: the output device went away; sounds go on silently");
}

void SdlAudioDevice::onFrame(double elapsedSeconds) {
    if (lost()) {
        mixElapsed(elapsedSeconds);
    }
}

int64_t SdlAudioDevice::heardFrame() {
    if (lost()) {
        return std::max<int64_t>(0, mixer_->mixedFrames() - int64_t(lostHeardOffset_));
    }
    double now = wallSeconds();
    std::lock_guard guard(clockLock_);
    return static_cast<int64_t>(std::floor(clock_.heardFrame(now)));
}

void SdlAudioDevice::setLatencyFrames(double frames) {
    std::lock_guard guard(clockLock_);
    clock_.setLatencyFrames(frames);
}

int64_t SdlAudioDevice::callbacks() const {
    std::lock_guard guard(clockLock_);
    return callbacks_;
}

} // namespace engine
