#pragma once

#include "engine/scene/basic.hpp"
#include "engine/util/geom.hpp"

#include <memory>

namespace engine {

enum class Axes { X = 1, Y = 2, XY = 3 };

// A positioned object with a hitbox and simple motion.
class Object : public Basic {
public:
    Object(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}

    double x, y;
    double width, height; // the hitbox
    double angle = 0;     // degrees, clockwise
    Point velocity, acceleration, drag;
    Point maxVelocity{10000, 10000};
    double angularVelocity = 0, angularAcceleration = 0, angularDrag = 0, maxAngular = 10000;
    bool moves = true;
    Point scrollFactor{1, 1};

    void setPosition(double nx = 0, double ny = 0) {
        x = nx;
        y = ny;
    }
    Point getPosition() const { return {x, y}; }
    Point getMidpoint() const { return {x + width / 2, y + height / 2}; }
    // Position on a camera's view (the main camera when null).
    Point getScreenPosition(const Camera* camera = nullptr) const;
    // Centres the hitbox in the game area along the axes.
    virtual Object& screenCenter(Axes axes = Axes::XY);

    void update(double elapsed) override;
    void updateMotion(double elapsed);

    // The platform's velocity step: acceleration, else drag towards 0, then the ±max clamp.
    static double computeVelocity(double velocity, double acceleration, double drag, double max,
                                  double elapsed);
};

} // namespace engine
