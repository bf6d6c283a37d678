/*
 * Shows a looping scythe at three times its size and shifts it by a fixed step per update,
 * whatever the elapsed time.
 */
#include "game/gameplay/Scythebomb.hpp"

#include "game/gameplay/ProjectileLook.hpp"

Scythebomb::Scythebomb(double x, double y, std::optional<std::string> kind) : engine::Sprite(x, y) {
    if (kind) {
        // Without a kind the member's default, "right", stands.
        this->kind = std::move(*kind);
    }
    projectile_look::useAtlas(*this, "bullets/bullets2", "boom", "bullets2 scythe", true);
    scale = {3, 3};
}

void Scythebomb::update(double elapsed) {
    engine::Sprite::update(elapsed);
    if (kind == "left") {
        x += 3;
    } else if (kind == "right") {
        x -= 3;
    }
}
