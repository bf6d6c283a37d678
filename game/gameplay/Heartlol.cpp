/*
 * Sets up the heart's look and sound, then watches its animation on each update to launch it a
 * single time.
 */
#include "game/gameplay/Heartlol.hpp"

#include "engine/scene/velocity.hpp"
#include "game/gameplay/ProjectileLook.hpp"

Heartlol::Heartlol(double x, double y, std::shared_ptr<engine::Object> target)
    : engine::Sprite(x, y), target(std::move(target)) {
    projectile_look::useAtlas(*this, "bullets/attackanimation", "aaa", "attackanimation", false);
    scale = {2, 2};
    projectile_look::playSound("bomb");
}

void Heartlol::update(double elapsed) {
    angle += 1;
    // One animation frame can last several updates, so clearing `go` keeps the launch to the first
    // of them. It is cleared without a target too, and such a heart gets no launch later.
    if (go && animation().frameIndex() == kLaunchFrame) {
        if (target) {
            engine::velocity::accelerateTowardsPoint(*this, target->getMidpoint(), kAcceleration,
                                                     kMaxSpeed);
        }
        go = false;
    }
    engine::Sprite::update(elapsed);
}
