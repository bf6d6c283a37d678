#pragma once

#include "engine/scene/sprite.hpp"

#include <optional>
#include <string>

// A spade flying 4 px per update in one of eight directions, "a" (right) turning clockwise in
// steps of 45° to "h" (up and right), shown at that direction's angle.
class Spadebullet : public engine::Sprite {
public:
    Spadebullet(double x, double y, std::optional<std::string> kind = std::nullopt);
    void update(double elapsed) override;

    // The direction; any other value neither moves nor turns it.
    std::string kind = "a";
};
