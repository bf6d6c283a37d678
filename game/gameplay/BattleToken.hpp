#pragma once

#include "engine/scene/sprite.hpp"

// The player's heart in the battle box: the character atlas "orbs", playing "orb volley"
// (normal) or "ouch" (hurt), flipped horizontally.
class BattleToken : public engine::Sprite {
public:
    explicit BattleToken(double x = 0, double y = 0);
};
