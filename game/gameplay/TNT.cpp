/*
 * Throws a looping TNT sprite along an arc and holds it at the landing line until its timer kills
 * it.
 */
#include "game/gameplay/TNT.hpp"

#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/ProjectileLook.hpp"

std::shared_ptr<TNT> TNT::create(double x, double y) {
    auto tnt = std::make_shared<TNT>(Key{}, x, y);
    battle_kit::after(kFuseSeconds, [tnt] { tnt->kill(); });
    return tnt;
}

TNT::TNT(Key, double x, double y) : engine::Sprite(x, y) {
    projectile_look::useAtlas(*this, "TNT", "idle", "tnt", true);
    velocity = {640, -800};
}

void TNT::update(double elapsed) {
    engine::Sprite::update(elapsed);
    if (y > kLandingY) {
        y = kLandingY;
        velocity.x = 0;
    }
    // This grows after landing too, so the clamp above has to work on every update.
    acceleration.y += kPullGrowth;
}
