/*
 * Runs the sound system: commands for the mixer leave through post(), stamped with a sequence
 * number, a frame epoch and the mixer frame last heard, and update() brings the mixer's reports
 * back once a frame. live_ holds plain pointers to enrolled sounds under their serials, while
 * music_ and list_ share ownership. The first call of device() opens the output and registers the
 * frame, switch, event and exit hooks. Completion callbacks run from update() after the walk over
 * live_, since they may change it.
 */
#include "engine/audio/sound_front_end.hpp"

#include "engine/app/hooks.hpp"
#include "engine/audio/tween_fades.hpp"
#include "engine/audio/voice.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// NaN compares false with both bounds, so std::clamp would pass it through; it is turned into
// silence first.
double clampVolume(double volume) {
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

constexpr double kStaleFrameSeconds = 0.2;

// Noted by serial and not by pointer, since an earlier callback may destroy the sound before its
// turn comes.
struct Completion {
    uint64_t serial;
    uint64_t loops;
    bool ended;
};

} // namespace

SoundFrontEnd::SoundFrontEnd()
    : defaultFades_(std::make_shared<TweenFades>()), fadeDriver_(defaultFades_) {}

SoundFrontEnd::~SoundFrontEnd() {
    shutdown();
}

uint64_t SoundFrontEnd::enroll(Sound& sound) {
    uint64_t serial = nextSerial_++;
    live_[serial] = &sound;
    return serial;
}

void SoundFrontEnd::withdraw(Sound& sound) {
    live_.erase(sound.serial_);
}

// Returns the command's sequence number, or 0 when no device is open and the command is dropped;
// real numbers start at 1.
uint64_t SoundFrontEnd::post(mix::Command command) {
    if (device_ == nullptr) {
        return 0;
    }
    if (!device_->isNull() && wallSeconds() - lastUpdateWall_ > kStaleFrameSeconds) {
        // No sound update for a while: the game is not stepping frames (start-up, loading),
        // so these commands begin a frame of their own.
        ++epoch_;
        referenceMoment_ = clock::monotonicSeconds();
        reference_ = device_->heardFrame();
        // Without this every further command of the same burst would open its own epoch, and a
        // pause and resume posted together would no longer match.
        lastUpdateWall_ = wallSeconds();
    }
    command.seq = ++seq_;
    command.epoch = epoch_;
    command.reference = reference_;
    uint64_t seq = command.seq;
    device_->mixer().post(std::move(command));
    return seq;
}

AudioDevice& SoundFrontEnd::device() {
    if (device_ == nullptr) {
        std::unique_ptr<AudioDevice> opened;
        if (!shutDown_) {
            opened = SdlAudioDevice::open(config_);
        }
        // Also reached after shutdown(): a late caller gets a null device, and SDL is not opened
        // again.
        if (opened == nullptr) {
            opened = std::make_unique<NullAudioDevice>(config_.preferredRate, true);
        }
        device_ = std::move(opened);
        hook();
    }
    return *device_;
}

void SoundFrontEnd::hook() {
    // The hooks look up G::sound() when they run and outlive a change of device, so registering
    // them twice would run update() twice a frame.
    if (hooked_) {
        return;
    }
    hooked_ = true;
    addFrameHook(FramePhase::Sound, [](double elapsed) { G::sound().update(elapsed); });
    addSwitchHook(SwitchPhase::Sound, [] { G::sound().onStateSwitch(); });
    addSdlEventHook([](const SDL_Event& event) {
        if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0) {
            G::sound().onAudioDeviceRemoved(event.adevice.which);
        }
    });
    // Close the device before SDL and the rest of the program go away.
    std::atexit([] { G::sound().shutdown(); });
}

void SoundFrontEnd::destroyAll() {
    // destroy() may withdraw a sound and so erase its entry in live_, which would break a walk
    // over the map itself.
    std::vector<Sound*> sounds;
    for (auto& [serial, sound] : live_) {
        sounds.push_back(sound);
    }
    for (Sound* sound : sounds) {
        sound->destroy();
    }
    music_.reset();
    list_.clear();
}

void SoundFrontEnd::useDevice(std::unique_ptr<AudioDevice> device) {
    destroyAll();
    device_ = std::move(device);
    // Reports and heard frames count on the old device's mixer and mean nothing on the new one.
    snapshot_ = {};
    reference_ = 0;
    referenceMoment_ = std::numeric_limits<double>::quiet_NaN();
    shutDown_ = false;
    hook();
}

NullAudioDevice& SoundFrontEnd::useNullDevice(int sampleRate, bool followElapsed) {
    reset();
    auto device = std::make_unique<NullAudioDevice>(sampleRate, followElapsed);
    NullAudioDevice& ref = *device;
    useDevice(std::move(device));
    return ref;
}

void SoundFrontEnd::reset() {
    destroyAll();
    volume_ = 1;
    muted_ = false;
    musicGroup_.setVolume(1);
    soundGroup_.setVolume(1);
    fadeDriver_ = defaultFades_;
}

void SoundFrontEnd::onAudioDeviceRemoved(uint32_t which) {
    if (device_ != nullptr) {
        device_->onDeviceRemoved(which);
    }
}

void SoundFrontEnd::shutdown() {
    if (device_ == nullptr) {
        return;
    }
    destroyAll();
    device_.reset();
    shutDown_ = true;
}

double SoundFrontEnd::gainFor(const Sound& sound) const {
    // A sound without a group counts as group volume 1. Volume 0.5, group 0.8 and master 0.5 give
    // 0.2; mute gives 0 but leaves the stored volumes alone, so unmuting brings them back.
    double group = sound.group_ != nullptr ? sound.group_->volume() : 1.0;
    return muted_ ? 0.0 : sound.volume_ * group * volume_;
}

void SoundFrontEnd::applyGains() {
    for (auto& [serial, sound] : live_) {
        sound->applyGain();
    }
}

void SoundFrontEnd::playMusic(const SoundSource& source, double volume, bool looped) {
    if (music_ == nullptr || !music_->exists()) {
        music_ = std::make_shared<Sound>();
    } else {
        music_->stop();
    }
    music_->loadEmbedded(source, looped);
    music_->setVolume(volume);
    music_->persist = true;
    musicGroup_.add(*music_);
    music_->play();
}

std::shared_ptr<Sound> SoundFrontEnd::load(const SoundSource& source, double volume, bool looped,
                                           bool autoDestroy, bool autoPlay,
                                           std::function<void()> onComplete) {
    auto sound = std::make_shared<Sound>();
    sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
    sound->setVolume(volume);
    soundGroup_.add(*sound);
    list_.add(sound);
    // Playback starts last, once volume and group are set, so that the sound does not begin at
    // another gain.
    if (autoPlay) {
        sound->play();
    }
    return sound;
}

std::shared_ptr<Sound> SoundFrontEnd::play(const SoundSource& source, double volume, bool looped,
                                           std::function<void()> onComplete) {
    return load(source, volume, looped, true, true, std::move(onComplete));
}

std::shared_ptr<const SoundData> SoundFrontEnd::cache(const std::string& id) {
    return loadSoundById(id);
}

void SoundFrontEnd::setVolume(double volume) {
    volume_ = clampVolume(volume);
    volumeChanged();
}

void SoundFrontEnd::setMuted(bool muted) {
    muted_ = muted;
    volumeChanged();
}

void SoundFrontEnd::toggleMute() {
    setMuted(!muted_);
}

void SoundFrontEnd::volumeUp(double step) {
    // Cleared directly, so the listener hears of the step and the unmuting in one call. As for the
    // rounding, 0.3 - 0.1 is slightly under 0.2 in doubles, becomes 20 hundredths and then 0.2.
    muted_ = false;
    // Whole hundredths, so that ten steps of 0.1 land on 0 and 1 exactly.
    setVolume(std::round((volume_ + step) * 100.0) / 100.0);
}

void SoundFrontEnd::volumeDown(double step) {
    volumeUp(-step);
}

void SoundFrontEnd::setVolumeListener(std::function<void(double, bool)> listener) {
    volumeListener_ = std::move(listener);
}

void SoundFrontEnd::restoreVolume(double volume, bool muted) {
    volume_ = clampVolume(volume);
    muted_ = muted;
    applyGains();
}

void SoundFrontEnd::volumeChanged() {
    applyGains();
    if (volumeListener_) {
        // The copy lets the listener replace itself through setVolumeListener() without destroying
        // the function that is running.
        auto listener = volumeListener_;
        listener(volume_, muted_);
    }
}

void SoundFrontEnd::pauseAll() {
    // A new epoch: this pause is not undone by a resume "within the same frame".
    ++epoch_;
    for (auto& [serial, sound] : live_) {
        // Sounds the game had paused already get no mark, so resumeAll() leaves them paused.
        if (sound->playing()) {
            sound->pause();
            sound->autoPaused_ = true;
        }
    }
}

void SoundFrontEnd::resumeAll() {
    ++epoch_;
    for (auto& [serial, sound] : live_) {
        if (sound->autoPaused_ && sound->isPaused()) {
            sound->resume();
        }
        // Cleared even if the sound was resumed or stopped meanwhile; a stale mark would let a
        // later resumeAll() start a sound that the game paused itself.
        sound->autoPaused_ = false;
    }
}

void SoundFrontEnd::setFadeDriver(std::shared_ptr<FadeDriver> driver) {
    fadeDriver_ = driver != nullptr ? std::move(driver) : defaultFades_;
}

void SoundFrontEnd::update(double elapsed) {
    ++epoch_;
    lastUpdateWall_ = wallSeconds();
    if (device_ != nullptr) {
        // The device advances before the heard frame and the snapshot are read, so both reflect
        // this frame.
        device_->onFrame(elapsed);
        referenceMoment_ = clock::monotonicSeconds();
        reference_ = device_->heardFrame();
        device_->mixer().takeSnapshot(snapshot_);
        // Voices the mixer let go of are freed here, off its thread.
        snapshot_.retired.clear();
    }
    std::vector<Completion> completions;
    const auto& reports = snapshot_.voices;
    for (auto& [serial, sound] : live_) {
        if (sound->voice_ == 0 || !sound->playing()) {
            continue;
        }
        // The binary search relies on the reports being sorted by voice id. A voice without a
        // report yet is skipped until a later update.
        auto it = std::lower_bound(reports.begin(), reports.end(), sound->voice_,
                                   [](const auto& r, uint32_t id) { return r.id < id; });
        if (it == reports.end() || it->id != sound->voice_) {
            continue;
        }
        uint64_t loops = 0;
        Sound::Event event = sound->refresh(*it, reference_, referenceMoment_, loops);
        if (event != Sound::Event::None) {
            completions.push_back({serial, loops, event == Sound::Event::Ended});
        }
    }
    // Callbacks may create, restart or destroy sounds, so each is looked up again.
    for (const Completion& c : completions) {
        // One call for each loop and one for the end: 2 loops and an end make 3 calls, if
        // kWrapHistory is at least 2. The cap keeps a long gap between updates from causing a
        // flood of calls.
        uint64_t calls = std::min<uint64_t>(c.loops, mix::kWrapHistory) + (c.ended ? 1 : 0);
        for (uint64_t n = 0; n < calls; ++n) {
            auto it = live_.find(c.serial);
            if (it == live_.end()) {
                break;
            }
            // Copied because the callback may assign a new onComplete or destroy the sound that
            // holds it.
            auto callback = it->second->onComplete;
            if (callback) {
                callback();
            }
        }
        auto it = live_.find(c.serial);
        if (c.ended && it != live_.end()) {
            Sound* sound = it->second;
            // A sound that its callback started again is playing here and must survive.
            if (sound->autoDestroy && sound->exists() && !sound->playing()) {
                sound->destroy();
            }
        }
    }
    list_.pruneDestroyed();
}

void SoundFrontEnd::onStateSwitch() {
    // The list is empty during this loop, so persistent sounds can be added back without
    // disturbing the walk, and the taken pointers keep the others alive through destroy(). Music
    // is not listed and carries on.
    for (auto& sound : list_.takeAll()) {
        if (sound->persist && sound->exists()) {
            list_.add(sound);
            continue;
        }
        sound->stop();
        sound->destroy();
    }
}

namespace G {

SoundFrontEnd& sound() {
    // Never destroyed: sounds held in static fields may outlive any other object.
    static SoundFrontEnd* instance = new SoundFrontEnd();
    return *instance;
}

} // namespace G

} // namespace engine
