#include "game/menus/MenuItem.hpp"

#include "engine/save/save.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/shell/Paths.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Frame time of a game at 60 frames per second, for a title built before any frame ran.
constexpr double defaultFrameTime = 1.0 / 60;

int32_t flashPeriod(double frameTime) {
    if (!(frameTime > 0) || !std::isfinite(frameTime)) {
        frameTime = defaultFrameTime;
    }
    return engine::math::floorInt(1 / frameTime / 10 + 0.5);
}

// Share of the remaining distance covered per frame: 17 % at a cap of 60, so the glide takes
// about as long at every cap. A cap that is missing or not above 0 counts as 60.
double glideShare() {
    const engine::Value& cap = engine::G::save().data().get("fpsCap");
    double frames = cap.isNumber() ? cap.toFloat() : 0;
    if (!(frames > 0)) {
        frames = 60;
    }
    return 60 / frames * 0.17;
}

} // namespace

MenuItem::MenuItem(double x, double y, int32_t weekNum)
    : engine::SpriteGroup<engine::Sprite>(x, y), fakeFramerate(flashPeriod(engine::G::elapsed())) {
    week = std::make_shared<engine::Sprite>();
    week->loadGraphic(Paths::imagePath("storymenu/week" + engine::str::toString(weekNum)));
    add(week);
}

void MenuItem::startFlashing() {
    isFlashing = true;
}

void MenuItem::stopFlashing() {
    isFlashing = false;
    flashingInt = 0;
    week->setColor(engine::Color::WHITE);
}

void MenuItem::update(double elapsed) {
    engine::SpriteGroup<engine::Sprite>::update(elapsed);
    setY(y + (rowY(targetY) - y) * glideShare());
    if (isFlashing) {
        ++flashingInt;
    }
    // A period below one frame (a title built at under 5 frames per second) flashes every frame.
    const int32_t period = std::max<int32_t>(1, fakeFramerate);
    const int32_t half = engine::math::floorInt(period * 0.5);
    if (flashingInt % period >= half) {
        week->setColor(flashColor);
    } else if (engine::G::save().data().get("flashing").toBool()) {
        week->setColor(engine::Color::WHITE);
    }
}
