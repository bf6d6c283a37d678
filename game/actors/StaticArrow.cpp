/*
 * Keeps a receptor centred on its anchor through every animation and combines its two angles.
 */
#include "game/actors/StaticArrow.hpp"

#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"

StaticArrow::StaticArrow(double x, double y) : engine::Sprite(x, y) {
    updateHitbox();
}

void StaticArrow::playAnim(const std::string& name, bool force) {
    animation().play(name, force);
    if (!name.starts_with("dirCon")) {
        localAngle = 0;
    }
    updateHitbox();
    // Comes after updateHitbox so that this offset is the one that stays: a 154 by 157 frame gives
    // (23, 22.5).
    offset = {frameWidth * 0.5 - anchorX, frameHeight * 0.5 - anchorY};
    angle = localAngle + modAngle;
}

void StaticArrow::update(double elapsed) {
    angle = modifiedByLua ? modAngle : modAngle + localAngle;
    engine::Sprite::update(elapsed);
    // Kept as shipped: the digit key 3 turns every receptor until its next animation.
    if (engine::G::keys().justPressed(engine::Key::THREE)) {
        localAngle += 10;
    }
}
