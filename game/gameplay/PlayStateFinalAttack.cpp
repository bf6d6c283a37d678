// The last stage of the battle box: spade bombs in pairs, heart bombs on the right and rolling
// scythe bombs, all at once for 18 s.
#include "game/gameplay/PlayState.hpp"

#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleWaves.hpp"
#include "game/gameplay/Heartbullet.hpp"
#include "game/gameplay/Spadebomb.hpp"

namespace {

using battle_waves::leftBandX;
using battle_waves::rightBandX;

constexpr double kBelowScreen = 750;
constexpr double kAboveScreen = -200;

void spadePair(PlayState& state) {
    state.funnynumber = 2;
    if (!state.spadebomb) {
        return;
    }
    for (int i = 0; i < state.funnynumber; ++i) {
        double x = battle_kit::coinFlip() ? leftBandX() : rightBandX();
        state.spadebomb->add(std::make_shared<Spadebomb>(x, kBelowScreen));
    }
    state.fuseSpadeBombs();
}

void rightHeart(PlayState& state) {
    if (!state.fallingHearts) {
        return;
    }
    state.fallingHearts->add(std::make_shared<Heartbullet>(rightBandX(), kAboveScreen));
    state.fuseFallingHearts();
}

} // namespace

void PlayState::finalAttack() {
    spadetimer = battle_kit::every(2.0, 9, [this] { spadePair(*this); });
    heartTimer = battle_kit::every(1.5, 12, [this] { rightHeart(*this); });
    scythetimer = battle_kit::every(2.0, 9, [this] { battle_waves::scytheBombs(*this, 1); });
}
