/*
 * Drops a looping TNT sprite onto a landing line drawn at random for each one, and makes that line
 * reachable by name through the property registry.
 */
#include "game/gameplay/TNTfall.hpp"

#include "engine/util/props.hpp"
#include "engine/util/random.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/ProjectileLook.hpp"

namespace {
void registerProps() {
    // The static's initialiser runs once, at the first construction, so later TNTs don't define
    // the type again.
    static const bool registered = [] {
        engine::props::define<TNTfall>("TNTfall").extends<engine::Sprite>().field(
            "int", &TNTfall::landingY);
        return true;
    }();
    (void)registered;
}
} // namespace

std::shared_ptr<TNTfall> TNTfall::create(double x, double y) {
    auto tnt = std::make_shared<TNTfall>(Key{}, x, y);
    battle_kit::after(kFuseSeconds, [tnt] { tnt->kill(); });
    return tnt;
}

TNTfall::TNTfall(Key, double x, double y) : engine::Sprite(x, y) {
    registerProps();
    projectile_look::useAtlas(*this, "TNT", "idle", "tnt", true);
    // A draw of 0.5 gives 575.
    landingY = 550 + 50 * engine::Random::uniform();
}

void TNTfall::update(double elapsed) {
    engine::Sprite::update(elapsed);
    if (y > landingY) {
        y = landingY;
    }
    acceleration.y += kPullGrowth;
}
