#pragma once

#include "engine/scene/sprite.hpp"

namespace engine {

// A start and an end value a particle moves between over its life.
template <class T> struct Span {
    T start{};
    T end{};
    bool active = false; // false: the value is left alone
};

// One particle of an emitter: a sprite whose velocity, angular velocity, scale, alpha, colour and
// drag move from their start to their end values over its lifespan; it dies at the end.
class Particle : public Sprite {
public:
    Particle() = default;

    // Seconds; 0 lives until killed.
    double lifespan = 0;
    double age = 0;

    Span<Point> velocityRange;
    Span<double> angularVelocityRange;
    Span<Point> scaleRange;
    Span<double> alphaRange;
    Span<Color> colorRange;
    Span<Point> dragRange;
    Span<Point> accelerationRange;

    // Share of the life passed, 0..1.
    double percent() const { return lifespan > 0 ? age / lifespan : 0; }

    void update(double elapsed) override;
    // Called by the emitter right after launching the particle.
    virtual void onEmit() {}
    // Back to a fresh state, alive, at (x, y).
    void reset(double x, double y);
};

} // namespace engine
