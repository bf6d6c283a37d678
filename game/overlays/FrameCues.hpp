#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Reports each frame an animation moves onto, once: the animation's per-frame callback notes the
// positions reached, and the owner takes them in its update. A frame that stays on screen for
// several updates is reported once, and frames passed within one long update are all reported.
class FrameCues {
public:
    FrameCues() = default;
    FrameCues(const FrameCues&) = delete;
    FrameCues& operator=(const FrameCues&) = delete;
    // Gives the callback back.
    ~FrameCues();

    // Takes over the sprite's animation callback; positions of other animations are ignored.
    void watch(const std::shared_ptr<engine::Sprite>& sprite, std::string animation);
    // Positions reached since the last call, in order.
    std::vector<int> take();

private:
    std::weak_ptr<engine::Sprite> sprite_;
    std::string animation_;
    int last_ = -1;
    std::vector<int> reached_;
};
