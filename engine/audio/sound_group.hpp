#pragma once

#include <vector>

namespace engine {

class Sound;

// Sounds whose volume is scaled together (music, effects). A sound is in one group at most;
// the group does not own its sounds.
class SoundGroup {
public:
    explicit SoundGroup(double volume = 1);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    // Moves the sound here from any other group; false when it was here already.
    bool add(Sound& sound);
    bool remove(Sound& sound);
    void pause();
    void resume();

    double volume() const { return volume_; }
    void setVolume(double volume); // clamped to 0..1
    const std::vector<Sound*>& sounds() const { return sounds_; }

private:
    friend class Sound;
    void forget(Sound& sound);

    double volume_;
    std::vector<Sound*> sounds_;
};

} // namespace engine
