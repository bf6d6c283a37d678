#pragma once

#include "engine/scene/object.hpp"
#include "engine/scene/sprite.hpp"

#include <memory>

// A spinning scythe shot at its target's midpoint as it stood at construction: 900 px/s², at most
// 950 px/s; turns 5° per update.
class Scythebullet : public engine::Sprite {
public:
    static constexpr double kAcceleration = 900;
    static constexpr double kMaxSpeed = 950;

    Scythebullet(double x, double y, std::shared_ptr<engine::Object> target);
    void update(double elapsed) override;

    std::shared_ptr<engine::Object> target;
};
