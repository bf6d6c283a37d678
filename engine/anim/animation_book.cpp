#include "engine/anim/animation_book.hpp"

#include "engine/anim/frame_lookup.hpp"

namespace engine {

AnimationBook::AnimationBook(std::shared_ptr<const FrameCollection> frames)
    : frames_(std::move(frames)) {}

bool AnimationBook::addByPrefix(const std::string& name, std::string_view prefix, double frameRate,
                                bool looped, bool flipX, bool flipY) {
    if (!frames_) {
        return false;
    }
    std::vector<int> indices = framesByPrefix(*frames_, prefix);
    if (indices.empty()) {
        return false;
    }
    AnimationSpec spec{name, std::move(indices), frameRate, looped, flipX, flipY};
    // A later spec of the same name replaces the earlier one in place, as the adders do.
    if (auto it = byName_.find(name); it != byName_.end()) {
        specs_[it->second] = std::move(spec);
    } else {
        byName_.emplace(name, specs_.size());
        specs_.push_back(std::move(spec));
    }
    return true;
}

const AnimationSpec* AnimationBook::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &specs_[it->second];
}

} // namespace engine
