#pragma once

#include "engine/util/geom.hpp"

namespace engine {

class Sprite;

namespace velocity {

// Stops the sprite and points its acceleration, of size `acceleration`, from its origin point
// (x + origin.x, y + origin.y) at `target`; the top speed is split over the axes the same way.
// The direction is fixed here: the sprite does not steer afterwards.
void accelerateTowardsPoint(Sprite& sprite, Point target, double acceleration, double maxSpeed);

} // namespace velocity
} // namespace engine
