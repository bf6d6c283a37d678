#pragma once

#include "engine/anim/atlas_image.hpp"
#include "engine/scene/sprite_group.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A box that a left click (press and release over it) ticks or unticks. Without pictures of
// its own it draws the engine's box and tick.
class CheckBox : public SpriteGroup<Sprite> {
public:
    CheckBox(double x = 0, double y = 0, const ImageSource& boxGraphic = nullptr,
             const ImageSource& checkGraphic = nullptr, std::string label = "",
             int labelWidth = 100);

    bool checked() const { return checked_; }
    // Changes the tick without running the callback.
    void setChecked(bool on);
    // Runs after a click changed `checked`.
    std::function<void()> callback;

    // Kept for the text label beside the box, which needs the text module's sprite.
    std::string label;
    int labelWidth;

    const std::shared_ptr<Sprite>& box() const { return box_; }
    const std::shared_ptr<Sprite>& mark() const { return mark_; }
    // Where the box is drawn on the main camera's view (scale included).
    Rect boxArea() const;

    void update(double elapsed) override;
    void draw() override;

    // The default pictures, 16 × 16.
    static std::shared_ptr<Graphic> defaultBoxGraphic();
    static std::shared_ptr<Graphic> defaultCheckGraphic();

private:
    std::shared_ptr<Sprite> box_;
    std::shared_ptr<Sprite> mark_;
    bool checked_ = false;
    bool pressedInside_ = false;
};

} // namespace engine
