#include "game/gameplay/Scythebullet.hpp"

#include "engine/scene/velocity.hpp"
#include "game/gameplay/ProjectileLook.hpp"

Scythebullet::Scythebullet(double x, double y, std::shared_ptr<engine::Object> target)
    : engine::Sprite(x, y), target(std::move(target)) {
    projectile_look::useImage(*this, "bullets/smallspin");
    projectile_look::playSound("bomb");
    // Without a target there is nothing to fly at; it stays where it was made.
    if (this->target) {
        engine::velocity::accelerateTowardsPoint(*this, this->target->getMidpoint(), kAcceleration,
                                                 kMaxSpeed);
    }
}

void Scythebullet::update(double elapsed) {
    engine::Sprite::update(elapsed);
    angle += 5;
}
