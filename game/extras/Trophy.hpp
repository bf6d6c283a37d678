#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/shell/MusicBeatState.hpp"

#include <cstdint>
#include <memory>

namespace engine {
class Backdrop;
class Object;
class Sprite;
} // namespace engine

// The trophies: a vertical strip of sixteen pictures, coloured when earned and grey otherwise,
// scrolled one row at a time with the arrow keys. It awards the final trophy, with a popup,
// once every other one that counts is earned.
class Trophy : public MusicBeatState {
public:
    explicit Trophy(std::shared_ptr<engine::TransitionData> transIn = nullptr,
                    std::shared_ptr<engine::TransitionData> transOut = nullptr);

    // Distance between rows and of one scroll step.
    static constexpr double rowSpacing = 432;

    // The row centred on the screen, 0..15.
    int32_t curSelected = 0;
    // False while a scroll step runs.
    bool canmove = true;
    std::shared_ptr<engine::TypedGroup<engine::Sprite>> menuItems;
    std::shared_ptr<engine::Sprite> relinked, explosion, xbeat, iron, jester, tobren, alleffects,
        bunny, life, miss, death, nodeath, relinkedfc, explosionfc, xbeatfc, ironfc;
    std::shared_ptr<engine::Backdrop> backdrops2;
    // Built and drifted like backdrops2 but never shown.
    std::shared_ptr<engine::Backdrop> backdrops;
    std::shared_ptr<engine::Object> camFollow;
    // The unlock popup of the visit that awarded the final trophy, else null.
    std::shared_ptr<engine::Sprite> popup;

    void create() override;
    void update(double elapsed) override;
    // Slides the "unlocked" popup in from the left and out again, with the level-up sound.
    void trophygot();

    // The sprite field of table row `index` (0..15).
    std::shared_ptr<engine::Sprite>& rowSprite(size_t index);

private:
    void awardLifeWhenDue();
    void buildRows();
    void scroll(int32_t step);
};
