#include "game/actors/OFLSprite.hpp"

OFLSprite::OFLSprite(double x, double y, int width, int height,
                     std::shared_ptr<engine::DisplaySprite> sprite)
    : engine::Sprite(x, y) {
    // A bitmap of its own, under a key no plain makeGraphic asks for: a shared transparent one
    // would carry the drawing into every other sprite of that size.
    loadGraphic(std::make_shared<engine::BitmapData>(width, height, true, 0x00000000), false, 0, 0,
                true, "OFLSprite");
    flSprite = std::move(sprite);
    copyDrawing();
}

void OFLSprite::copyDrawing() {
    auto bitmap = pixels();
    if (!flSprite || !bitmap) {
        return;
    }
    bitmap->draw(*flSprite);
}

void OFLSprite::update(double) {
    if (_frameCount == 2) {
        return;
    }
    copyDrawing();
    ++_frameCount;
}
