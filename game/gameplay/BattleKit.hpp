#pragma once

#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"

#include <functional>
#include <memory>
#include <string_view>

// Small pieces the battle box files share: rolls, timers, sprites and tweens.
namespace battle_kit {

// A coin flip of the gameplay rolls: true below 50 of 100.
bool coinFlip();
// floor(n · r), r from the general uniform stream: 0 to n − 1.
int randomBelow(int n);
// a + (b − a) · r, r from the general uniform stream.
double randomBetween(double a, double b);

// A timer on the global manager calling `action` on each of `loops` ticks (0: without end).
std::shared_ptr<engine::Timer> every(double seconds, int loops, std::function<void()> action);
// A one-shot timer.
void after(double seconds, std::function<void()> action);

// A sprite of the image "images/<key>.png" at (x, y) on one camera.
std::shared_ptr<engine::Sprite> imageSprite(std::string_view key, double x, double y,
                                            const std::shared_ptr<engine::Camera>& camera,
                                            bool antialiasing);
// The antialiasing setting of the save data.
bool antialiasingSetting();

// Tween options with an ease and an optional completion.
engine::TweenOptions eased(engine::EaseFunction ease, std::function<void()> onComplete = nullptr);
// Tweens a field of an object that may not exist yet (then nothing happens).
template <class T>
void tweenIfThere(const std::shared_ptr<T>& target, engine::TweenValues values, double duration,
                  engine::TweenOptions options = {}) {
    if (target) {
        engine::Tween::tween(target, std::move(values), duration, std::move(options));
    }
}

} // namespace battle_kit
