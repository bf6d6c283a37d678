#pragma once

#include "engine/scene/sprite.hpp"

#include <string>

// One receptor of a strum line. Every animation is drawn with its frame centre at (54, 56)
// from the sprite's position, whatever the frame size, and the receptor combines its own angle
// with the one scripts give it.
class StaticArrow : public engine::Sprite {
public:
    StaticArrow(double x, double y);

    bool modifiedByLua = false; // a script controls the rotation: localAngle is ignored
    double modAngle = 0;
    double localAngle = 0; // reset by every animation not named "dirCon..."

    void playAnim(const std::string& name, bool force = false);
    // The angle is set before the sprite update (a note sets it after).
    void update(double elapsed) override;

    static constexpr double anchorX = 54;
    static constexpr double anchorY = 56;
};
