/*
 * Makes a short-lived beam whose tween and timer share ownership of it until it is destroyed.
 */
#include "game/gameplay/Light.hpp"

#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/ProjectileLook.hpp"

// The tween and timer need a shared_ptr, which a constructor cannot supply; the private Key keeps
// outside code from bypassing this function while make_shared can still reach the public
// constructor.
std::shared_ptr<Light> Light::create(double x, double y) {
    auto light = std::make_shared<Light>(Key{}, x, y);
    engine::TweenOptions narrow;
    narrow.ease = engine::Ease::expoInOut;
    engine::Tween::tween(light, {{"scale.x", 0.001}}, kNarrowSeconds, narrow);
    // Fires 0.01 s after the tween's end, so the narrowing can finish first.
    battle_kit::after(kLifeSeconds, [light] { light->destroy(); });
    return light;
}

Light::Light(Key, double x, double y) : engine::Sprite(x, y) {
    projectile_look::playSound("scythe_burst");
    projectile_look::useImage(*this, "bullets/www");
    scale = {1, 10};
}

void Light::update(double elapsed) {
    engine::Sprite::update(elapsed);
}
