#pragma once

#include "engine/scene/sprite.hpp"

#include <memory>

// Dropped TNT: falls from rest with a downward pull that grows by 200 px/s² every update and
// lands on its own line, somewhere in [550, 600); killed 3 s after it was made. Made through
// create: its timer holds it.
class TNTfall : public engine::Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kPullGrowth = 200;
    static constexpr double kFuseSeconds = 3;

    static std::shared_ptr<TNTfall> create(double x, double y);
    TNTfall(Key, double x, double y);
    void update(double elapsed) override;

    // The landing line, the greatest y it may take ("int" by name).
    double landingY = 0;
};
