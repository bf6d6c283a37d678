/*
 * Keeps each sound's group_ pointer and the group's member vector in agreement, and has the gain
 * worked out again whenever membership or group volume changes.
 */
#include "engine/audio/sound_group.hpp"

#include "engine/audio/sound.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SoundGroup::SoundGroup(double volume) {
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
}

SoundGroup::~SoundGroup() {
    for (Sound* sound : sounds_) {
        // The pointer is cleared before the gain is applied, so that the group being destroyed no
        // longer counts.
        sound->group_ = nullptr;
        sound->applyGain();
    }
}

bool SoundGroup::add(Sound& sound) {
    if (sound.group_ == this) {
        return false;
    }
    // Only the old group's vector needs mending, as group_ is overwritten next and one applyGain()
    // then covers the whole move.
    if (sound.group_ != nullptr) {
        sound.group_->forget(sound);
    }
    sound.group_ = this;
    sounds_.push_back(&sound);
    sound.applyGain();
    return true;
}

bool SoundGroup::remove(Sound& sound) {
    if (sound.group_ != this) {
        return false;
    }
    forget(sound);
    sound.group_ = nullptr;
    sound.applyGain();
    return true;
}

void SoundGroup::forget(Sound& sound) {
    sounds_.erase(std::remove(sounds_.begin(), sounds_.end(), &sound), sounds_.end());
}

void SoundGroup::pause() {
    // A copy is walked, so a change of membership during the calls cannot invalidate the loop.
    for (Sound* sound : std::vector<Sound*>(sounds_)) {
        sound->pause();
    }
}

void SoundGroup::resume() {
    for (Sound* sound : std::vector<Sound*>(sounds_)) {
        sound->resume();
    }
}

void SoundGroup::setVolume(double volume) {
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    for (Sound* sound : sounds_) {
        sound->applyGain();
    }
}

} // namespace engine
