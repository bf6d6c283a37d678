#pragma once

#include "engine/scene/sprite.hpp"

#include <memory>

// Thrown TNT: flies an arc from (640, −800) px/s with a downward pull that grows by 100 px/s²
// every update, lands on y 590 and stops moving sideways there; killed 3.5 s after it was made.
// Made through create: its timer holds it.
class TNT : public engine::Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kLandingY = 590;
    static constexpr double kPullGrowth = 100;
    static constexpr double kFuseSeconds = 3.5;

    static std::shared_ptr<TNT> create(double x, double y);
    TNT(Key, double x, double y);
    void update(double elapsed) override;
};
