/*
 * Sets up a falling bomb sprite and leaves its motion to the base update.
 */
#include "game/gameplay/Heartbullet.hpp"

#include "engine/util/random.hpp"
#include "game/gameplay/ProjectileLook.hpp"

#include <cmath>

Heartbullet::Heartbullet(double x, double y) : engine::Sprite(x, y) {
    projectile_look::useAtlas(*this, "bullets/Bombs", "boom", "Bomb Heart", true);
    scale = {3, 3};
    // Whole numbers only: a roll of 0.5 gives 120 + floor(20.5) = 140.
    acceleration.y = 120 + std::floor(41 * engine::Random::uniform());
}

void Heartbullet::update(double elapsed) {
    engine::Sprite::update(elapsed);
}
