/*
 * Builds a clickable box from two sprites, a box and a tick laid over it, and flips the tick when
 * a press and its release both land on the box. Each frame, update() compares the pointer with
 * boxArea() in view coordinates and remembers between frames whether the press began inside.
 * draw() settles the tick's visibility last, so checked_ decides whether it shows.
 */
#include "engine/fx/checkbox.hpp"

#include "engine/app/display_shape.hpp"
#include "engine/input/mouse.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr int kSize = 16;

// Paints a picture once and shares it through the bitmap cache. A hit returns before fill or paint
// is looked at, so each key must stand for exactly one picture.
std::shared_ptr<Graphic> drawn(const std::string& key, uint32_t fill,
                               const std::function<void(VectorGraphics&)>& paint) {
    if (auto cached = G::bitmap().get(key)) {
        return cached;
    }
    auto bitmap = std::make_shared<BitmapData>(kSize, kSize, true, fill);
    DisplayShape shape;
    paint(shape.graphics());
    bitmap->draw(shape);
    bitmap->setKey(key);
    auto graphic = G::bitmap().add(bitmap, false, key);
    graphic->persist = true;
    return graphic;
}

} // namespace

std::shared_ptr<Graphic> CheckBox::defaultBoxGraphic() {
    return drawn("engine:checkbox-box", 0xFFF4F4F4, [](VectorGraphics& g) {
        g.lineStyle(1, 0x3C3C3C, 1);
        // Corners at 0 and 15 keep the outline within the 16-pixel bitmap.
        g.drawRect(0, 0, kSize - 1, kSize - 1);
        g.lineStyle(1, 0xC8C8C8, 1);
        g.moveTo(1, 1);
        g.lineTo(kSize - 2, 1);
    });
}

std::shared_ptr<Graphic> CheckBox::defaultCheckGraphic() {
    return drawn("engine:checkbox-check", 0x00000000, [](VectorGraphics& g) {
        g.lineStyle(2, 0x1E6E2A, 1);
        g.moveTo(3, 8);
        g.lineTo(6, 11);
        g.lineTo(12, 4);
    });
}

CheckBox::CheckBox(double x, double y, const ImageSource& boxGraphic,
                   const ImageSource& checkGraphic, std::string labelText, int labelWidth)
    : SpriteGroup<Sprite>(x, y), label(std::move(labelText)), labelWidth(labelWidth) {
    std::shared_ptr<Graphic> boxPicture = boxGraphic.resolve();
    std::shared_ptr<Graphic> checkPicture = checkGraphic.resolve();
    // A source that resolves to null falls back to the engine's own picture, so box_ and mark_
    // always have a graphic to measure below.
    box_ = std::make_shared<Sprite>(0, 0, boxPicture ? boxPicture : defaultBoxGraphic());
    mark_ = std::make_shared<Sprite>(0, 0, checkPicture ? checkPicture : defaultCheckGraphic());
    // The tick sits centred on the box whatever their sizes.
    mark_->x = (box_->width - mark_->width) / 2;
    mark_->y = (box_->height - mark_->height) / 2;
    add(box_);
    add(mark_);
    // Needs mark_ to exist, as it writes the sprite's visibility.
    setChecked(false);
}

void CheckBox::setChecked(bool on) {
    checked_ = on;
    mark_->visible = on;
}

// The scale works about the origin, so the corner moves as the box grows: with origin 8, no offset
// and scale 2, a 16-pixel box starts 8 pixels further left and is 32 wide. The absolute scale
// keeps the size positive for a flipped sprite.
Rect CheckBox::boxArea() const {
    const Sprite& b = *box_;
    const double w = b.frameWidth * std::abs(b.scale.x), h = b.frameHeight * std::abs(b.scale.y);
    const Camera* cam = G::hasGame() ? G::camera().get() : nullptr;
    Point p = b.getScreenPosition(cam);
    // Scaled about the origin, as drawn.
    double x0 = p.x - b.offset.x + b.origin.x - b.origin.x * std::abs(b.scale.x);
    double y0 = p.y - b.offset.y + b.origin.y - b.origin.y * std::abs(b.scale.y);
    return {x0, y0, w, h};
}

void CheckBox::draw() {
    // The group's visibility reaches every member; the tick also follows `checked`.
    sync();
    mark_->visible = checked_ && visible;
    SpriteGroup<Sprite>::draw();
}

void CheckBox::update(double elapsed) {
    SpriteGroup<Sprite>::update(elapsed);
    // Forgetting the press here means a box hidden between press and release does not count as
    // clicked.
    if (!exists || !alive || !visible) {
        pressedInside_ = false;
        return;
    }
    Mouse& mouse = G::mouse();
    Point pointer = mouse.worldPosition();
    if (G::hasGame()) {
        const Point& scroll = G::camera()->scroll;
        // Taking off the scroll puts the pointer in the same space as boxArea(): world x 250 with
        // scroll 200 becomes 50.
        pointer = {pointer.x - scroll.x, pointer.y - scroll.y};
    }
    const bool over = boxArea().contains(pointer.x, pointer.y);
    // The press is handled before the release, so both arriving in one frame still make a click.
    if (mouse.justPressed()) {
        pressedInside_ = over;
    }
    if (mouse.justReleased()) {
        bool clicked = pressedInside_ && over;
        pressedInside_ = false;
        if (clicked) {
            setChecked(!checked_);
            if (callback) {
                // Runs a copy, so the callback may replace or clear the member while it is
                // executing.
                auto fn = callback;
                fn();
            }
        }
    }
}

} // namespace engine
