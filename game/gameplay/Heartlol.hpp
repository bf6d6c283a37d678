#pragma once

#include "engine/scene/object.hpp"
#include "engine/scene/sprite.hpp"

#include <memory>

// A homing heart: spins 1° per update and, when its animation shows frame 19, sets off towards
// its target's midpoint at 600 px/s² (at most 700 px/s), once.
class Heartlol : public engine::Sprite {
public:
    static constexpr int kLaunchFrame = 19;
    static constexpr double kAcceleration = 600;
    static constexpr double kMaxSpeed = 700;

    Heartlol(double x, double y, std::shared_ptr<engine::Object> target);
    void update(double elapsed) override;

    // Still waiting to launch.
    bool go = true;
    std::shared_ptr<engine::Object> target;
};
