#pragma once

#include "engine/scene/sprite.hpp"
#include "engine/scene/typed_group.hpp"

#include <deque>
#include <memory>

namespace engine {

// Ghost images following a sprite: every `delay` updates the target's place, angle, scale,
// frame and flips are recorded, and ghost i shows the i-th newest record at alpha − i·diff.
// Ghosts share the target's frames (or show `graphic`) and draw where the trail sits in the
// display list, on the trail's cameras.
class Trail : public TypedGroup<Sprite> {
public:
    Trail(std::shared_ptr<Sprite> target, std::shared_ptr<Graphic> graphic = nullptr,
          int length = 10, int delay = 3, double alpha = 0.4, double diff = 0.05);

    const std::shared_ptr<Sprite>& target() const { return target_; }
    int trailLength() const { return length_; }
    int delay;

    bool xEnabled = true;
    bool yEnabled = true;
    bool rotationsEnabled = true;
    bool scalesEnabled = true;
    bool framesEnabled = true;

    // Tints every ghost (RGB).
    Color color() const { return color_; }
    void setColor(Color rgb);

    // Forgets the records; the ghosts vanish until the next ones.
    void resetTrail();

    void update(double elapsed) override;
    void destroy() override;

private:
    struct Record {
        Point position;
        double angle;
        Point scale;
        int frame;
        bool flipX, flipY;
    };

    void record();

    std::shared_ptr<Sprite> target_;
    std::shared_ptr<Graphic> graphic_;
    int length_;
    int counter_ = 0;
    Color color_ = Color::WHITE;
    std::deque<Record> records_;
};

} // namespace engine
