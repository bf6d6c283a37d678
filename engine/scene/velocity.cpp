/*
 * Turns the angle from the sprite's origin point to the target into per-axis acceleration and
 * speed limits, replacing the motion the sprite had.
 */
#include "engine/scene/velocity.hpp"

#include "engine/scene/sprite.hpp"

#include <cmath>

namespace engine::velocity {

void accelerateTowardsPoint(Sprite& sprite, Point target, double acceleration, double maxSpeed) {
    double angle = std::atan2(target.y - (sprite.y + sprite.origin.y),
                              target.x - (sprite.x + sprite.origin.x));
    double cs = std::cos(angle), sn = std::sin(angle);
    sprite.velocity = {0, 0};
    sprite.acceleration = {cs * acceleration, sn * acceleration};
    // The limits are magnitudes, so the direction's sign is dropped.
    sprite.maxVelocity = {std::abs(cs) * maxSpeed, std::abs(sn) * maxSpeed};
}

} // namespace engine::velocity
