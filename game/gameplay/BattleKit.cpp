/*
 * Gives battle code short forms for chance, timers, sprites and tween options. after is every with
 * one loop, and both wrap a plain callback so that callers need not take the timer argument.
 * coinFlip draws from the generator held by engine::G, while the other two rolls use
 * Random::uniform.
 */
#include "game/gameplay/BattleKit.hpp"

#include "engine/save/save.hpp"
#include "engine/util/random.hpp"
#include "game/shell/Paths.hpp"

#include <cmath>

namespace battle_kit {

bool coinFlip() {
    return engine::G::random().real(0, 100) < 50;
}

int randomBelow(int n) {
    // With n = 4, a draw of 0.7 becomes 2.8 and is floored to 2.
    return int(std::floor(engine::Random::uniform() * n));
}

double randomBetween(double a, double b) {
    return a + (b - a) * engine::Random::uniform();
}

std::shared_ptr<engine::Timer> every(double seconds, int loops, std::function<void()> action) {
    return engine::Timer::create()->start(
        seconds, [action = std::move(action)](engine::Timer&) { action(); }, loops);
}

void after(double seconds, std::function<void()> action) {
    every(seconds, 1, std::move(action));
}

std::shared_ptr<engine::Sprite> imageSprite(std::string_view key, double x, double y,
                                            const std::shared_ptr<engine::Camera>& camera,
                                            bool antialiasing) {
    auto sprite = std::make_shared<engine::Sprite>(x, y);
    sprite->loadGraphic(Paths::imagePath(key));
    sprite->antialiasing = antialiasing;
    if (camera) {
        sprite->setCamera(camera);
    }
    return sprite;
}

bool antialiasingSetting() {
    return engine::G::save().data().get("antialiasing").toBool();
}

engine::TweenOptions eased(engine::EaseFunction ease, std::function<void()> onComplete) {
    engine::TweenOptions options;
    options.ease = std::move(ease);
    // An empty callback is left unwrapped, since calling an empty std::function would throw
    // std::bad_function_call when the tween completes.
    if (onComplete) {
        options.onComplete = [onComplete = std::move(onComplete)](engine::Tween&) { onComplete(); };
    }
    return options;
}

} // namespace battle_kit
