#pragma once

#include "engine/scene/sprite_group.hpp"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

// One week's title picture in the story menu's list: it glides towards the row of its distance
// from the selected week and, once its week is chosen, flashes between white and cyan.
class MenuItem : public engine::SpriteGroup<engine::Sprite> {
public:
    explicit MenuItem(double x, double y, int32_t weekNum = 0);

    // Rows from the selected week (0 the selected one, 1 the next, -1 the one before).
    double targetY = 0;
    // The title picture, the group's only member.
    std::shared_ptr<engine::Sprite> week;
    // Frames counted since the flashing started.
    int32_t flashingInt = 0;
    bool isFlashing = false;
    // Flash period in frames: a tenth of the frame rate when the title was built.
    int32_t fakeFramerate = 0;

    // The week was chosen.
    void startFlashing();
    // The week could not start after all: back to the plain title.
    void stopFlashing();
    void update(double elapsed) override;

    static constexpr engine::Color flashColor = 0xFF33FFFF;
    // The row a title settles on.
    static double rowY(double targetY) { return targetY * 120 + 480; }
};
