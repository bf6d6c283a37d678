#include "game/gameplay/BattleFuse.hpp"

#include "game/gameplay/BattleKit.hpp"

namespace battle_fuse {

namespace {
// A one-frame wait: the engine calls timers shorter than a frame once in the next frame.
constexpr double kRetireDelay = 0.001;

void burnDown(const PlayState::SpriteGroupPtr& carriers, const Row& row,
              const std::shared_ptr<engine::Sprite>& carrier) {
    carrier->kill();
    carriers->forEachDead([&row](const std::shared_ptr<engine::Sprite>& spent) {
        spent->revive();
        if (spent->y > 0 && row.burst) {
            row.burst(spent->x, spent->y);
        }
        battle_kit::after(kRetireDelay, [spent, retire = row.retire] {
            spent->x += retire.x;
            spent->y += retire.y;
            // Out of play for good: a falling carrier would otherwise come back on screen and
            // burst again at the next fuse.
            spent->active = false;
        });
        if (row.onSpent) {
            row.onSpent();
        }
    });
}
} // namespace

void light(const PlayState::SpriteGroupPtr& carriers, const Row& row) {
    if (!carriers) {
        return;
    }
    auto shared = std::make_shared<const Row>(row);
    carriers->forEach([&](const std::shared_ptr<engine::Sprite>& carrier) {
        battle_kit::after(shared->delay(),
                          [carriers, shared, carrier] { burnDown(carriers, *shared, carrier); });
    });
}

} // namespace battle_fuse
