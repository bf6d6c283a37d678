// The first waves of the battle box: falling hearts that turn into homing hearts, then ten
// volleys of rising spade bombs.
#include "game/gameplay/PlayState.hpp"

#include "engine/util/random.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleWaves.hpp"
#include "game/gameplay/Heartbullet.hpp"
#include "game/gameplay/Spadebomb.hpp"

namespace {

using battle_waves::leftBandX;
using battle_waves::rightBandX;

// Each band is a left edge plus a random offset drawn with the width. The gap between the two
// bands gets no spawns from leftBandX or rightBandX.
constexpr double kLeftBand = 60;
constexpr int kLeftBandWidth = 321;
constexpr double kRightBand = 950;
constexpr int kRightBandWidth = 281;
constexpr double kAboveScreen = -200;
constexpr double kBelowScreen = 750;

constexpr double kVolleySeconds = 1.5;
constexpr int kVolleys = 10;

// Three or four bombs, with about even odds, and each bomb draws its own side, so a whole volley
// can rise on one side. The final true lets these fuses arm the box.
void spadeVolley(PlayState& state) {
    state.funnynumber = engine::G::random().real(0, 100) >= 50 ? 4 : 3;
    for (int i = 0; i < state.funnynumber; ++i) {
        bool right = engine::G::random().real(0, 100) >= 50;
        state.spadebomb->add(
            std::make_shared<Spadebomb>(right ? rightBandX() : leftBandX(), kBelowScreen));
    }
    state.fuseSpadeBombs(true);
}

} // namespace

namespace battle_waves {

double leftBandX() {
    return kLeftBand + battle_kit::randomBelow(kLeftBandWidth);
}
double rightBandX() {
    return kRightBand + battle_kit::randomBelow(kRightBandWidth);
}

} // namespace battle_waves

void PlayState::bulletTime() {
    // All eight groups are replaced before anything spawns, because the fuse callbacks add to them
    // later. The list order is also the order in which they join the state.
    for (SpriteGroupPtr* group : {&fallingHearts, &heartbull, &spadebomb, &spadebullet, &scythebomb,
                                  &scythebullet, &scythelight, &slight}) {
        *group = std::make_shared<SpriteGroup>();
        add(*group);
        if (camBattle) {
            (*group)->setCamera(camBattle);
        }
    }
    for (int i = 0; i < 2; ++i) {
        fallingHearts->add(std::make_shared<Heartbullet>(leftBandX(), kAboveScreen));
    }
    for (int i = 0; i < 2; ++i) {
        fallingHearts->add(std::make_shared<Heartbullet>(rightBandX(), kAboveScreen));
    }
    fuseFallingHearts(true);

    // Ten volleys 1.5 s apart span 15 s. scythetime starts 17 s after the volley timer is set,
    // which is 20 s after bulletTime began.
    battle_kit::after(3.0, [this] {
        spadetimer = battle_kit::every(kVolleySeconds, kVolleys, [this] { spadeVolley(*this); });
        battle_kit::after(17.0, [this] { scythetime(); });
    });
}
