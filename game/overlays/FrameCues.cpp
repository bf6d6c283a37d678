/*
 * Queues the frame positions a sprite's animation callback reports until the owner calls take; the
 * callback captures this object, so the destructor clears it.
 */
#include "game/overlays/FrameCues.hpp"

#include "engine/scene/sprite.hpp"

FrameCues::~FrameCues() {
    if (auto sprite = sprite_.lock()) {
        sprite->animation().callback = nullptr;
    }
}

void FrameCues::watch(const std::shared_ptr<engine::Sprite>& sprite, std::string animation) {
    sprite_ = sprite;
    animation_ = std::move(animation);
    last_ = -1;
    reached_.clear();
    sprite->animation().callback = [this](const std::string& name, int position, int) {
        if (name != animation_) {
            // Forgetting the position lets the watched animation report its first frame again when
            // it returns.
            last_ = -1;
            return;
        }
        if (position != last_) {
            last_ = position;
            reached_.push_back(position);
        }
    };
}

std::vector<int> FrameCues::take() {
    std::vector<int> out;
    out.swap(reached_);
    return out;
}
