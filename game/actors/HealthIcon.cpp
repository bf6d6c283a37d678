/*
 * Loads a character's two-face sheet and keeps the sprite beside the object it tracks.
 * Construction and swapping both go through changeIcon, which shortens the name, cuts the sheet
 * and derives smoothing from the name and the saved option together.
 */
#include "game/actors/HealthIcon.hpp"

#include "game/shell/Paths.hpp"

#include "engine/save/save.hpp"

namespace {

bool savedAntialiasing() {
    return engine::G::save().data()["antialiasing"].toBool();
}

} // namespace

HealthIcon::HealthIcon(std::string character, bool isPlayer)
    : engine::Sprite(0, 0), char_(std::move(character)), isPlayer(isPlayer) {
    antialiasing = savedAntialiasing();
    changeIcon(char_);
    scrollFactor = {0, 0};
}

std::string HealthIcon::iconName(const std::string& character) {
    if (character == "hero-pixel" || character == "hero-old") {
        return character;
    }
    // Without a "-", find returns npos and substr keeps the whole name.
    return character.substr(0, character.find('-'));
}

bool HealthIcon::smoothed(const std::string& name) {
    return !(name.ends_with("-pixel") || name.starts_with("idol") || name.starts_with("wraith"));
}

void HealthIcon::changeIcon(const std::string& character) {
    const std::string name = iconName(character);
    loadGraphic(Paths::imagePath("icons/icon-" + name), true, faceSize, faceSize);
    antialiasing = smoothed(name) && savedAntialiasing();
    animation().add(name, {0, 1}, 0, false, isPlayer);
    animation().play(name);
}

void HealthIcon::swapOldIcon() {
    bool wasOld = isOldIcon;
    isOldIcon = !isOldIcon;
    // changeIcon leaves char_ alone, so the second swap can bring the character's own icon back.
    changeIcon(wasOld ? char_ : std::string("hero-old"));
}

void HealthIcon::update(double elapsed) {
    engine::Sprite::update(elapsed);
    if (sprTracker) {
        setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
    }
}
