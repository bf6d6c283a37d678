#pragma once

#include "engine/scene/sprite.hpp"

#include <memory>
#include <string>

// A character's square portrait: frame 0 the normal face, frame 1 the losing one. The owner
// sets the frame; the icon only shows frame 0 whenever it loads a sheet.
class HealthIcon : public engine::Sprite {
public:
    explicit HealthIcon(std::string character = "hero", bool isPlayer = false);

    // The name given to the constructor, kept whole ("hero-car", not "hero").
    std::string char_;
    bool isPlayer = false; // drawn mirrored
    bool isOldIcon = false;
    // Followed every frame: 10 px right of its right edge, 30 px above its top.
    std::shared_ptr<engine::Object> sprTracker;

    // Shows the icon of a character without changing char_.
    void changeIcon(const std::string& character);
    // Between the character's icon and the old player icon.
    void swapOldIcon();
    void update(double elapsed) override;

    // "hero-pixel" and "hero-old" stay whole; other names are cut at their first "-".
    static std::string iconName(const std::string& character);
    // Pixel-art and a few hand-drawn sheets are drawn without smoothing.
    static bool smoothed(const std::string& iconName);

    static constexpr int faceSize = 150;
};
