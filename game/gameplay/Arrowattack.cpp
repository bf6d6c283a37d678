/*
 * Makes an arrow with a random picture that stands still, then flies sideways. create builds it
 * and starts the timer that sets go; until then update only runs the sprite's own update. The kind
 * text settles both the mirroring, once in the constructor, and the direction, on each update.
 */
#include "game/gameplay/Arrowattack.hpp"

#include "engine/util/random.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/ProjectileLook.hpp"

#include <array>
#include <cmath>

std::string Arrowattack::pickImage() {
    static constexpr std::array<const char*, 4> kColours{
        "bullets/arrow/red", "bullets/arrow/pink", "bullets/arrow/green", "bullets/arrow/blue"};
    // The variant first, from the gameplay rolls; then the colour.
    const char* variant = engine::G::random().real(0, 100) < 50 ? "1" : "2";
    // A draw of 0.6 gives floor(2.4) = 2, green; with variant 1 the key is "bullets/arrow/green1".
    auto colour = size_t(std::floor(4 * engine::Random::uniform()));
    return std::string(kColours[colour]) + variant;
}

std::shared_ptr<Arrowattack> Arrowattack::create(double x, double y,
                                                 std::optional<std::string> kind) {
    auto arrow = std::make_shared<Arrowattack>(Key{}, x, y, std::move(kind));
    battle_kit::after(kWaitSeconds, [arrow] {
        arrow->go = true;
        projectile_look::playSound("arrow_whoosh");
    });
    return arrow;
}

Arrowattack::Arrowattack(Key, double x, double y, std::optional<std::string> kind)
    : engine::Sprite(x, y) {
    if (kind) {
        this->kind = std::move(*kind);
    }
    projectile_look::useImage(*this, pickImage());
    if (this->kind == "left") {
        flipX = true;
    } else if (this->kind == "right") {
        flipX = false;
    }
}

void Arrowattack::update(double elapsed) {
    engine::Sprite::update(elapsed);
    if (!go) {
        return;
    }
    if (kind == "left") {
        // The step ignores elapsed, so the speed follows the update rate: 60 updates move the
        // arrow 480 px.
        x += kStep;
    } else if (kind == "right") {
        x -= kStep;
    }
}
