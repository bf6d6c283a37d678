/*
 * Collects animation specs for one frame collection, so that controllers can copy them instead of
 * looking frames up again. Both adders reduce their input to a list of collection indices and hand
 * it to store, which refuses an empty list and keeps names unique.
 */
#include "engine/anim/animation_book.hpp"

#include "engine/anim/frame_lookup.hpp"
#include "engine/scene/frame.hpp"

namespace engine {

AnimationBook::AnimationBook(std::shared_ptr<const FrameCollection> frames)
    : frames_(std::move(frames)) {}

bool AnimationBook::add(const std::string& name, const std::vector<int>& indices, double frameRate,
                        bool looped, bool flipX, bool flipY) {
    // Without a collection the count is 0, so every index is dropped and store returns false.
    const int count = frames_ ? frames_->size() : 0;
    std::vector<int> valid;
    for (int i : indices) {
        if (i >= 0 && i < count) {
            valid.push_back(i);
        }
    }
    return store({name, std::move(valid), frameRate, looped, flipX, flipY});
}

bool AnimationBook::addByPrefix(const std::string& name, std::string_view prefix, double frameRate,
                                bool looped, bool flipX, bool flipY) {
    if (!frames_) {
        return false;
    }
    return store({name, framesByPrefix(*frames_, prefix), frameRate, looped, flipX, flipY});
}

bool AnimationBook::store(AnimationSpec spec) {
    if (spec.frames.empty()) {
        return false;
    }
    // A later spec of the same name replaces the earlier one in place, as the adders do.
    if (auto it = byName_.find(spec.name); it != byName_.end()) {
        specs_[it->second] = std::move(spec);
    } else {
        // A position is kept rather than a pointer, because specs_ moves its elements when it
        // grows.
        byName_.emplace(spec.name, specs_.size());
        specs_.push_back(std::move(spec));
    }
    return true;
}

const AnimationSpec* AnimationBook::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &specs_[it->second];
}

} // namespace engine
