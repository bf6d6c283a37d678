#pragma once

#include "engine/scene/sprite.hpp"

// A spade bomb rising 2 to 4 px per update.
class Spadebomb : public engine::Sprite {
public:
    Spadebomb(double x, double y);
    void update(double elapsed) override;
};
