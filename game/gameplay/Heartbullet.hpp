#pragma once

#include "engine/scene/sprite.hpp"

// A heart bomb that falls from rest under a constant pull of 120 to 160 px/s².
class Heartbullet : public engine::Sprite {
public:
    Heartbullet(double x, double y);
    void update(double elapsed) override;
};
