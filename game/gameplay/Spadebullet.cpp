/*
 * Looks up the bullet's kind in a table of eight headings on every update and applies that row's
 * step and angle, whatever the elapsed time.
 */
#include "game/gameplay/Spadebullet.hpp"

#include "game/gameplay/ProjectileLook.hpp"

#include <array>

namespace {

struct Heading {
    const char* kind;
    double dx, dy, angle;
};

constexpr double kStep = 4;
// y grows downwards, so "c" with dy 4 and angle 90 flies down. Diagonals take the full step on
// both axes: "b" covers about 5.7 px per update against 4 for "a".
constexpr std::array<Heading, 8> kHeadings{{
    {"a", kStep, 0, 0},
    {"b", kStep, kStep, 45},
    {"c", 0, kStep, 90},
    {"d", -kStep, kStep, 135},
    {"e", -kStep, 0, 180},
    {"f", -kStep, -kStep, 225},
    {"g", 0, -kStep, 270},
    {"h", kStep, -kStep, 315},
}};

} // namespace

Spadebullet::Spadebullet(double x, double y, std::optional<std::string> kind)
    : engine::Sprite(x, y) {
    if (kind) {
        this->kind = std::move(*kind);
    }
    projectile_look::useImage(*this, "bullets/spade");
    scale = {1.25, 1.25};
    // One sound per burst of eight.
    if (this->kind == "a") {
        projectile_look::playSound("bomb");
    }
}

void Spadebullet::update(double elapsed) {
    engine::Sprite::update(elapsed);
    for (const Heading& heading : kHeadings) {
        if (kind == heading.kind) {
            x += heading.dx;
            y += heading.dy;
            angle = heading.angle;
            return;
        }
    }
}
