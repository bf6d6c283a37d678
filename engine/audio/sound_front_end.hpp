#pragma once

#include "engine/audio/audio_device.hpp"
#include "engine/audio/fade.hpp"
#include "engine/audio/sdl_audio_device.hpp"
#include "engine/audio/sound.hpp"
#include "engine/audio/sound_group.hpp"
#include "engine/audio/sound_list.hpp"
#include "engine/audio/sound_source.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace engine {

// The sound system: music, one-shots, the sound list, groups, master volume, and the per-frame
// sound update. The audio device opens at first use. Main thread only, except cache().
class SoundFrontEnd {
public:
    SoundFrontEnd();
    ~SoundFrontEnd();
    SoundFrontEnd(const SoundFrontEnd&) = delete;
    SoundFrontEnd& operator=(const SoundFrontEnd&) = delete;

    // Music: one sound reused for every track, persistent, not in the list. Null before the
    // first playMusic.
    const std::shared_ptr<Sound>& music() const { return music_; }
    void playMusic(const SoundSource& source, double volume = 1, bool looped = true);

    // A listed one-shot, destroyed at its end; several may overlap.
    std::shared_ptr<Sound> play(const SoundSource& source, double volume = 1, bool looped = false,
                                std::function<void()> onComplete = {});
    // A listed sound, started only when `autoPlay`.
    std::shared_ptr<Sound> load(const SoundSource& source, double volume = 1, bool looped = false,
                                bool autoDestroy = false, bool autoPlay = false,
                                std::function<void()> onComplete = {});
    // Loads an id into the sound cache; safe from any thread.
    std::shared_ptr<const SoundData> cache(const std::string& id);

    SoundList& list() { return list_; }
    SoundGroup& defaultMusicGroup() { return musicGroup_; }
    SoundGroup& defaultSoundGroup() { return soundGroup_; }

    // Master volume 0..1 and mute; every sound plays at volume × group × master.
    double volume() const { return volume_; }
    void setVolume(double volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);
    void toggleMute();
    // Steps of 0.1 by default; unmutes.
    void volumeUp(double step = 0.1);
    void volumeDown(double step = 0.1);
    // Called after every change made through the setters above (to store them).
    void setVolumeListener(std::function<void(double volume, bool muted)> listener);
    // Puts back stored values without calling the listener.
    void restoreVolume(double volume, bool muted);

    // Focus lost: pauses every playing sound; focus back: resumes exactly those.
    void pauseAll();
    void resumeAll();

    // The sound update of a frame: time snapshots, completions. Hooked into the frame.
    void update(double elapsed);
    // At a state switch: stops and destroys listed sounds that do not persist. Fades end with
    // the tween manager's clear.
    void onStateSwitch();

    // Fades go through this driver; null puts back the default, which runs them as tweens.
    void setFadeDriver(std::shared_ptr<FadeDriver> driver);
    FadeDriver& fadeDriver() { return *fadeDriver_; }

    // The device, opened on first use: SDL's when it has a real one, else the null device.
    AudioDevice& device();
    bool hasDevice() const { return device_ != nullptr; }
    void configure(const AudioDeviceConfig& config) { config_ = config; }
    // Drops every sound and installs `device` (tests: a fresh null device).
    void useDevice(std::unique_ptr<AudioDevice> device);
    NullAudioDevice& useNullDevice(int sampleRate = 48000, bool followElapsed = true);
    // Destroys every sound and puts music, list, groups, volume and fades back to the start.
    void reset();
    // Closes the device (before SDL_Quit).
    void shutdown();
    // SDL reports that an audio device went away (hooked to SDL's events).
    void onAudioDeviceRemoved(uint32_t which);
    // The heard mixer frame of the latest update, and when it was read
    // (clock::monotonicSeconds(); NaN before the first).
    int64_t heardFrame() const { return reference_; }
    double referenceMoment() const { return referenceMoment_; }

private:
    friend class Sound;

    uint64_t enroll(Sound& sound);
    void withdraw(Sound& sound);
    uint32_t newVoiceId() { return nextVoice_++; }
    uint64_t post(mix::Command command);
    double gainFor(const Sound& sound) const;
    void applyGains();
    void volumeChanged();
    void hook();
    void destroyAll();

    std::unique_ptr<AudioDevice> device_;
    AudioDeviceConfig config_;
    bool hooked_ = false;
    bool shutDown_ = false;
    uint64_t seq_ = 0;
    uint64_t epoch_ = 1;
    int64_t reference_ = 0;
    double referenceMoment_ = std::numeric_limits<double>::quiet_NaN(); // none before an update
    double lastUpdateWall_ = 0;
    uint32_t nextVoice_ = 1;
    uint64_t nextSerial_ = 1;
    std::map<uint64_t, Sound*> live_;
    mix::Mixer::Snapshot snapshot_;

    std::shared_ptr<Sound> music_;
    SoundList list_;
    SoundGroup musicGroup_;
    SoundGroup soundGroup_;
    double volume_ = 1;
    bool muted_ = false;
    std::function<void(double, bool)> volumeListener_;

    std::shared_ptr<FadeDriver> defaultFades_;
    std::shared_ptr<FadeDriver> fadeDriver_;
};

namespace G {
SoundFrontEnd& sound();
}

} // namespace engine
