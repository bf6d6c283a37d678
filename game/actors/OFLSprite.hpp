#pragma once

#include "engine/app/display_sprite.hpp"
#include "engine/scene/sprite.hpp"

#include <cstdint>
#include <memory>

// Shows a display-list drawing as an ordinary sprite: the drawing is copied into the sprite's
// own bitmap when built and in its first two updates, then frozen. The sprite neither animates
// nor moves by itself; its owner places it.
class OFLSprite : public engine::Sprite {
public:
    OFLSprite(double x, double y, int width, int height,
              std::shared_ptr<engine::DisplaySprite> sprite);

    // Not owned in any other sense: the bridge never releases or changes it.
    std::shared_ptr<engine::DisplaySprite> flSprite;

    void update(double elapsed) override;

    int32_t frameCount() const { return _frameCount; }

private:
    // Composited over what the bitmap holds, without clearing.
    void copyDrawing();

    int32_t _frameCount = 0;
};
