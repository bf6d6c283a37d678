/*
 * Ages a launched particle, moves its properties along their active spans and kills it when its
 * lifespan is over. The spans are filled in by whoever launches it, after reset() has cleared the
 * previous life.
 */
#include "engine/fx/particle.hpp"

#include "engine/util/math.hpp"

namespace engine {
namespace {
Point lerp(const Span<Point>& s, double t) {
    return {math::lerp(s.start.x, s.end.x, t), math::lerp(s.start.y, s.end.y, t)};
}
} // namespace

void Particle::update(double elapsed) {
    if (lifespan > 0) {
        age += elapsed;
        if (age >= lifespan) {
            kill();
            // Returning here keeps t below 1 and skips movement in the last frame.
            return;
        }
        // An age of 0.5 in a lifespan of 2 gives 0.25, so a scale going from 1 to 0 is now 0.75.
        double t = age / lifespan;
        if (velocityRange.active) {
            velocity = lerp(velocityRange, t);
        }
        if (angularVelocityRange.active) {
            angularVelocity = math::lerp(angularVelocityRange.start, angularVelocityRange.end, t);
        }
        if (scaleRange.active) {
            scale = lerp(scaleRange, t);
        }
        if (alphaRange.active) {
            setAlpha(math::lerp(alphaRange.start, alphaRange.end, t));
        }
        if (colorRange.active) {
            setColor(Color::interpolate(colorRange.start, colorRange.end, t));
        }
        if (dragRange.active) {
            drag = lerp(dragRange, t);
        }
        if (accelerationRange.active) {
            acceleration = lerp(accelerationRange, t);
        }
    }
    // Runs after the spans, so movement uses this frame's values.
    Sprite::update(elapsed);
}

void Particle::reset(double px, double py) {
    revive();
    x = px;
    y = py;
    velocity = {};
    acceleration = {};
    drag = {};
    angularVelocity = 0;
    angle = 0;
    age = 0;
    visible = true;
}

} // namespace engine
