/*
 * Moves an object by one time step and places it on a camera's view or in the game area. update
 * runs updateMotion, which asks computeVelocity for the new angular, x and y speeds in turn.
 */
#include "engine/scene/object.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"

namespace engine {

Point Object::getScreenPosition(const Camera* camera) const {
    if (!camera) {
        camera = G::hasGame() ? G::camera().get() : nullptr;
    }
    Point scroll = camera ? camera->scroll : Point{};
    // At x = 500, a scroll of 200 and a factor of 0.5 give 400; a factor of 0 pins the object to
    // the screen.
    return {x - scroll.x * scrollFactor.x, y - scroll.y * scrollFactor.y};
}

Object& Object::screenCenter(Axes axes) {
    if (int(axes) & int(Axes::X)) {
        x = (G::width() - width) / 2;
    }
    if (int(axes) & int(Axes::Y)) {
        y = (G::height() - height) / 2;
    }
    return *this;
}

double Object::computeVelocity(double v, double a, double drag, double max, double dt) {
    if (a != 0) {
        v += a * dt;
    } else if (drag != 0) {
        double d = drag * dt;
        // Drag stops at 0 and never reverses the motion: v = 3 with d = 5 fails both tests and
        // becomes 0.
        if (v - d > 0) {
            v -= d;
        } else if (v + d < 0) {
            v += d;
        } else {
            v = 0;
        }
    }
    // A max of 0 means no limit.
    if (v != 0 && max != 0) {
        if (v > max) {
            v = max;
        } else if (v < -max) {
            v = -max;
        }
    }
    return v;
}

void Object::updateMotion(double dt) {
    // Half the velocity change before the move and half after keeps the step symmetric.
    double d = (computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, dt) -
                angularVelocity) /
               2;
    angularVelocity += d;
    angle += angularVelocity * dt;
    angularVelocity += d;

    d = (computeVelocity(velocity.x, acceleration.x, drag.x, maxVelocity.x, dt) - velocity.x) / 2;
    // From rest, an acceleration of 100 over 0.1 s moves x at speed 5, by 0.5, and ends at speed
    // 10.
    velocity.x += d;
    x += velocity.x * dt;
    velocity.x += d;

    d = (computeVelocity(velocity.y, acceleration.y, drag.y, maxVelocity.y, dt) - velocity.y) / 2;
    velocity.y += d;
    y += velocity.y * dt;
    velocity.y += d;
}

void Object::update(double elapsed) {
    if (moves) {
        updateMotion(elapsed);
    }
}

} // namespace engine
