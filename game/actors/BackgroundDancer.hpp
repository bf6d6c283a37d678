#pragma once

#include "engine/scene/sprite.hpp"

// One of the dancers behind the cruiser: alternates a left and a right pose, one per dance().
class BackgroundDancer : public engine::Sprite {
public:
    BackgroundDancer(double x, double y);

    // Which pose the next dance() plays: false "danceRight", true "danceLeft".
    bool danceDir = false;

    // Plays the next pose from its first frame, even when it is already playing.
    void dance();
};
