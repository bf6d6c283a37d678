/*
 * Shows a looping bomb and draws a new random step every update, so bombs made together drift
 * apart as they rise.
 */
#include "game/gameplay/Spadebomb.hpp"

#include "engine/util/random.hpp"
#include "game/gameplay/ProjectileLook.hpp"

Spadebomb::Spadebomb(double x, double y) : engine::Sprite(x, y) {
    projectile_look::useAtlas(*this, "bullets/Bombs", "boom", "Bomb Spade", true);
    scale = {3, 3};
}

void Spadebomb::update(double elapsed) {
    engine::Sprite::update(elapsed);
    y -= 2 + 2 * engine::Random::uniform();
}
