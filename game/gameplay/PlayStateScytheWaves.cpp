// The scythe stage of the battle box: rolling scythe bombs, then the two big sweeping scythes.
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/trail.hpp"
#include "engine/fx/tween.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleWaves.hpp"
#include "game/gameplay/Scythebomb.hpp"

namespace {

using battle_kit::eased;

// The heights of the two lanes. scytheBombs picks one of them for each bomb.
constexpr double kUpperLane = 180;
constexpr double kLowerLane = 540;
// Just beyond the screen edges.
constexpr double kRightEntry = 1310;
constexpr double kLeftEntry = -30;

// The big scythes stand this far left and right of the centre after rising this far.
constexpr double kScytheSide = 380;
// The scythes start this far below the centre and rise by the same amount, so they end level with
// it.
constexpr double kScytheRise = 510;
constexpr double kRiseSeconds = 2.0;
// The scythes stand 760 apart, so a sweep of 750 stops each one 10 pixels short of where the other
// started.
constexpr double kSweep = 750;
constexpr double kSweepSeconds = 1.9;

} // namespace

namespace battle_waves {

// Adds count bombs, choosing lane and side by two separate coin flips, so bombs of one wave may
// share a starting point. fuseScytheBombs runs once after the whole wave is in the group. Without
// a group nothing is added or fused.
void scytheBombs(PlayState& state, int count) {
    if (!state.scythebomb) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        double y = battle_kit::coinFlip() ? kUpperLane : kLowerLane;
        bool fromRight = battle_kit::coinFlip();
        state.scythebomb->add(std::make_shared<Scythebomb>(fromRight ? kRightEntry : kLeftEntry, y,
                                                           fromRight ? "right" : "left"));
    }
    state.fuseScytheBombs();
}

} // namespace battle_waves

// Fifteen waves one second apart with three bombs each make 45 bombs. The last wave comes at 15
// seconds, and the big scythes follow half a second later.
void PlayState::scythetime() {
    scythetimer = battle_kit::every(1.0, 15, [this] { battle_waves::scytheBombs(*this, 3); });
    battle_kit::after(15.5, [this] { bigscythe(); });
}

void PlayState::bigscythe() {
    // screenCenter has to come first because it sets x and y, and the side and rise shifts are
    // relative to the centre.
    const auto scythe = [this](const char* image, double side, bool flipped) {
        auto sprite = battle_kit::imageSprite(image, 0, 0, camBattle, false);
        sprite->screenCenter();
        sprite->x += side;
        sprite->y += kScytheRise;
        sprite->flipX = flipped;
        add(sprite);
        return sprite;
    };
    // blade and blade2 share the left spot, and bladef and blade2f share the right one. The later
    // of each pair is added later and so draws on top.
    blade = scythe("bullets/whynot", -kScytheSide, true);
    blade2 = scythe("bullets/lmao", -kScytheSide, true);
    bladef = scythe("bullets/whynot", kScytheSide, false);
    blade2f = scythe("bullets/lmao", kScytheSide, false);
    for (const auto& target : {blade, blade2, bladef, blade2f}) {
        auto trail = std::make_shared<engine::Trail>(target, nullptr, 15, 4, 0.1, 0.02);
        add(trail);
        if (camBattle) {
            trail->setCamera(camBattle);
        }
        // Comparing the shared pointers picks out the first left scythe, whose trail alone is
        // coloured red.
        if (target == blade) {
            trail->setColor(engine::Color(0xFFFF0000));
        }
    }
    made = true;

    // Only blade and bladef get tweens here. The rise ends at the centre height, since it takes
    // back the 510 pixels added when the sprites were built.
    engine::Tween::angle(blade, -360, 360, kRiseSeconds, eased(engine::Ease::backOut));
    engine::Tween::tween(blade, {{"y", blade->y - kScytheRise}}, kRiseSeconds,
                         eased(engine::Ease::backOut));
    engine::Tween::angle(bladef, -360, 360, kRiseSeconds, eased(engine::Ease::backOut));
    engine::Tween::tween(bladef, {{"y", bladef->y - kScytheRise}}, kRiseSeconds,
                         eased(engine::Ease::backOut, [this] {
                             // Both rises last two seconds, so one completion callback is enough
                             // to time what follows. The fade starts after 0.5 seconds and takes
                             // one second, ending just as the 1.5 second timer starts the sweeps.
                             battle_kit::after(0.5, [this] {
                                 for (const auto& faded : {blade2, blade2f, bladef}) {
                                     engine::Tween::tween(faded, {{"alpha", 0.4}}, 1.0);
                                 }
                             });
                             battle_kit::after(1.5, [this] {
                                 getem = true;
                                 movescythe();
                             });
                         }));
}

// Runs one full cycle of 3.8 seconds and then calls itself again. blade goes from 380 left of the
// centre to 370 right of it and back, while bladef mirrors it.
void PlayState::movescythe() {
    if (!blade || !bladef) {
        return;
    }
    // Each leg aims from where the scythe stands when the leg starts.
    engine::Tween::tween(blade, {{"x", blade->x + kSweep}}, kSweepSeconds, eased(nullptr, [this] {
                             engine::Tween::tween(blade, {{"x", blade->x - kSweep}}, kSweepSeconds,
                                                  eased(nullptr, [this] { movescythe(); }));
                         }));
    // bladef's return leg has no callback, since blade's return leg restarts both. A second
    // callback here would start two cycles at once and double the tweens each time.
    engine::Tween::tween(
        bladef, {{"x", bladef->x - kSweep}}, kSweepSeconds, eased(nullptr, [this] {
            engine::Tween::tween(bladef, {{"x", bladef->x + kSweep}}, kSweepSeconds);
        }));
}
