#pragma once

#include "engine/scene/sprite.hpp"

// The crowd of girls behind the academy, drawn as one sprite; alternates a left and a right pose
// and can switch to a scared look for good.
class BackgroundGirls : public engine::Sprite {
public:
    BackgroundGirls(double x, double y);

    // Which pose the next dance() plays: false "danceRight", true "danceLeft".
    bool danceDir = false;

    // Plays the next pose from its first frame, even when it is already playing.
    void dance();
    // Both poses take the scared frames, then the next pose plays.
    void getScared();

private:
    void addPoses(const std::string& prefix);
};
