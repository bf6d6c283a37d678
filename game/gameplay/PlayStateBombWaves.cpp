// The bomb stage of the battle box: one rolling scythe bomb a second for 15 s beside one light
// column a second for 18 s.
#include "game/gameplay/PlayState.hpp"

#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleWaves.hpp"
#include "game/gameplay/Scythelight.hpp"

#include <array>

namespace battle_waves {

void lightColumn(PlayState& state) {
    static constexpr std::array<const char*, 10> kColumns{"one", "two",   "three", "four", "five",
                                                          "six", "seven", "eight", "nine", "ten"};
    if (!state.scythelight) {
        return;
    }
    state.scythelight->add(
        std::make_shared<Scythelight>(kColumns[size_t(battle_kit::randomBelow(10))]));
    state.fuseScytheLights();
}

} // namespace battle_waves

void PlayState::battleBombTime() {
    scythetimer = battle_kit::every(1.0, 15, [this] { battle_waves::scytheBombs(*this, 1); });
    bombtimer = battle_kit::every(1.0, 18, [this] { battle_waves::lightColumn(*this); });
}
