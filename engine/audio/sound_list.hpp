#pragma once

#include <memory>
#include <vector>

namespace engine {

class Sound;

// The sounds the sound system looks after: at a state switch those not marked `persist` are
// stopped and destroyed. Destroyed members leave the list at the next sound update.
class SoundList {
public:
    // False when it is listed already (or null).
    bool add(std::shared_ptr<Sound> sound);
    bool remove(const Sound& sound);
    bool contains(const Sound& sound) const;
    const std::vector<std::shared_ptr<Sound>>& members() const { return members_; }
    size_t size() const { return members_.size(); }

    void pruneDestroyed();
    // Takes the members out, for the state switch.
    std::vector<std::shared_ptr<Sound>> takeAll();
    void clear() { members_.clear(); }

private:
    std::vector<std::shared_ptr<Sound>> members_;
};

} // namespace engine
