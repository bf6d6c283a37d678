/*
 * Holds shared ownership of listed sounds in the order they were added, and tells them apart by
 * address.
 */
#include "engine/audio/sound_list.hpp"

#include "engine/audio/sound.hpp"

#include <algorithm>

namespace engine {

bool SoundList::add(std::shared_ptr<Sound> sound) {
    // Null is refused here, which is why pruneDestroyed() can dereference members without a check.
    if (sound == nullptr || contains(*sound)) {
        return false;
    }
    members_.push_back(std::move(sound));
    return true;
}

bool SoundList::remove(const Sound& sound) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const auto& member) { return member.get() == &sound; });
    if (it == members_.end()) {
        return false;
    }
    members_.erase(it);
    return true;
}

bool SoundList::contains(const Sound& sound) const {
    return std::any_of(members_.begin(), members_.end(),
                       [&](const auto& member) { return member.get() == &sound; });
}

void SoundList::pruneDestroyed() {
    // Dropping a member releases only the list's share; a caller that still holds the sound keeps
    // the object.
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [](const auto& member) { return !member->exists(); }),
                   members_.end());
}

std::vector<std::shared_ptr<Sound>> SoundList::takeAll() {
    std::vector<std::shared_ptr<Sound>> taken;
    // The swap leaves the list empty but usable, so the caller can add sounds back while it walks
    // the result.
    taken.swap(members_);
    return taken;
}

} // namespace engine
