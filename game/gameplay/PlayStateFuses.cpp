// The four carrier kinds of the battle box and what each becomes when its fuse burns down.
#include "game/gameplay/BattleFuse.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/Heartlol.hpp"
#include "game/gameplay/Light.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/Scythebullet.hpp"
#include "game/gameplay/Spadebullet.hpp"

namespace {
// A light column's beam starts this far above it.
constexpr double kBeamRise = 800;
// A homing heart appears this far left of its carrier.
constexpr double kHeartlolShift = 20;

// Builds the last entry of a fuse: null when the wave must not arm the box, otherwise a callback
// that sets realfakemode. The callback holds the state by reference, so it must not be called
// after the state is gone.
std::function<void()> armsTheBox(PlayState& state, bool arms) {
    if (!arms) {
        return nullptr;
    }
    return [&state] { state.realfakemode = true; };
}
} // namespace

void PlayState::fuseScytheBombs() {
    // The fuse length is passed as a function, here a constant 0.5. The second entry receives the
    // carrier's x and y and puts the successor there.
    battle_fuse::light(scythebomb,
                       {[] { return 0.5; },
                        [this](double x, double y) {
                            // Without a target group the bomb leaves nothing behind, and the other
                            // spawn callbacks test their groups in the same way. The bullet is
                            // also handed ball, the battle heart.
                            if (scythebullet) {
                                scythebullet->add(std::make_shared<Scythebullet>(x, y, ball));
                            }
                        },
                        {0, -10000},
                        nullptr});
}

void PlayState::fuseScytheLights() {
    battle_fuse::light(scythelight, {[] { return 1.0; },
                                     [this](double x, double y) {
                                         if (slight) {
                                             // The light starts 800 above its carrier: a carrier
                                             // at y 600 gives a light at y -200.
                                             slight->add(Light::create(x, y - kBeamRise));
                                         }
                                     },
                                     {0, -20000},
                                     nullptr});
}

void PlayState::fuseSpadeBombs(bool arms) {
    // Every call of this function draws a new length between 0.7 and 2.0, so bombs need not burst
    // together.
    battle_fuse::light(spadebomb,
                       {[] { return battle_kit::randomBetween(0.7, 2.0); },
                        [this](double x, double y) {
                            if (!spadebullet) {
                                return;
                            }
                            // One bomb becomes eight bullets at the same point, which differ only
                            // in the kind they are given. A volley of four bombs therefore adds 32
                            // bullets.
                            for (const char* kind : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
                                spadebullet->add(std::make_shared<Spadebullet>(x, y, kind));
                            }
                        },
                        {-1000000000000.0, -10000},
                        armsTheBox(*this, arms)});
}

void PlayState::fuseFallingHearts(bool arms) {
    // These fuses are longer than the bombs', between 2.0 and 3.3. Each falling heart leaves one
    // homing heart 20 to its left, so a carrier at x 100 gives one at x 80.
    battle_fuse::light(fallingHearts, {[] { return battle_kit::randomBetween(2.0, 3.3); },
                                       [this](double x, double y) {
                                           if (heartbull) {
                                               heartbull->add(std::make_shared<Heartlol>(
                                                   x - kHeartlolShift, y, ball));
                                           }
                                       },
                                       {-10000, -10000},
                                       armsTheBox(*this, arms)});
}
