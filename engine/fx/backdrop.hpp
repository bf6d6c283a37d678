#pragma once

#include "engine/anim/atlas_image.hpp"
#include "engine/scene/sprite.hpp"

namespace engine {

// An image repeated without end over every camera view it draws on, offset by the sprite's
// position and scroll factor; moves, fades and tints like any sprite.
class Backdrop : public Sprite {
public:
    explicit Backdrop(const ImageSource& graphic, double scrollX = 1, double scrollY = 1,
                      bool repeatX = true, bool repeatY = true, int spacingX = 0, int spacingY = 0);

    bool repeatX, repeatY;
    // Gaps between tiles, in pixels.
    double spacingX, spacingY;
    // `angle` is kept but ignored unless this is on; then each tile turns about its own origin
    // while the tiling stays axis-aligned.
    bool rotateTiles = false;

    void draw() override;
    // Tiles queued by the last draw, over all cameras.
    int lastTileCount() const { return lastTiles_; }

private:
    int lastTiles_ = 0;
};

} // namespace engine
