// The battle box: the heart built at setup, entering the mode, and stopping its waves.
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/bar.hpp"
#include "engine/fx/flicker.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/trail.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/shell/Paths.hpp"

namespace {

using battle_kit::eased;
using battle_kit::imageSprite;
using battle_kit::tweenIfThere;
using engine::Ease::expoInOut;

// The heart starts below and left of the screen centre and flies to it.
constexpr double kHeartStartX = -405;
// The drop is positive because y grows downwards, so getfake reaches the centre by subtracting it
// again.
constexpr double kHeartStartY = 220;
// The box rises from this far below its place.
constexpr double kBoxDrop = 500;
// The HP display waits this far below its place.
constexpr double kHpDrop = 200;
// Upper bound of the bar only. The text beside it spells out its own " / 100" here and in
// battleBoxRules, so the three have to change together.
constexpr double kBoxHpMax = 100;

} // namespace

// Creates the heart and places it, but does not add it to the scene; getfake does that later. The
// props are registered first, and a missing hero merely gives 0, 0 as the constructor's position.
void PlayState::buildBattleToken() {
    registerBattleProps();
    ball = std::make_shared<BattleToken>(hero ? hero->x : 0, hero ? hero->y : 0);
    if (camBattle) {
        ball->setCamera(camBattle);
    }
    ball->screenCenter();
    // The offsets go on after centring, since centring would overwrite them. A heart centred at x
    // 600 waits at 195.
    ball->x += kHeartStartX;
    ball->y += kHeartStartY;
}

// Sets fakemode at once, so battleBoxRules starts acting on its next call, while the first wave
// waits for the timer at the end. Each piece is placed off its final position by a constant, and a
// tween later takes the same constant off again.
void PlayState::getfake() {
    fakemode = true;

    // The score HUD leaves to the right.
    const auto leave = [](const auto& target) {
        // The end value is computed before tweenIfThere runs, so the null test has to be here as
        // well as there.
        tweenIfThere(target, {{"x", target ? target->x + 1000 : 0}}, 1.5, eased(expoInOut));
    };
    leave(iconP1);
    leave(iconP2);
    leave(healthBar);
    leave(healthBarBG);
    leave(scoreTxt);
    if (tobrenEngineWatermark) {
        tobrenEngineWatermark->setAlpha(0);
    }

    b = imageSprite("bbb", 0, 0, camHUD, false);
    b->scale = {3, 3};
    b->setAlpha(1);
    add(b);

    const bool smooth = battle_kit::antialiasingSetting();
    box = imageSprite("box", 0, 0, camBattle, smooth);
    box->screenCenter();
    // Centred first, then lowered, so that taking kBoxDrop off in the tween below ends exactly on
    // the centre.
    box->y += kBoxDrop;
    boxblack = imageSprite("boxblack", 300, 50, camBattle, smooth);
    boxblack->scale = {1.7, 1.7};
    boxblack->screenCenter();
    boxblack->y += kBoxDrop;
    auto boxTrail = std::make_shared<engine::Trail>(box, nullptr, 24, 1, 0.4, 0.02);
    if (camBattle) {
        boxTrail->setCamera(camBattle);
    }
    add(boxblack);
    add(boxTrail);
    add(box);
    if (ball) {
        add(ball);
    }
    bigbox = imageSprite("bigbox", 0, 0, camBattle, smooth);
    bigbox->screenCenter();
    add(bigbox);

    if (ball) {
        engine::Flicker::flicker(ball, 1.0, 0.1, true);
        // Taking off the start offsets brings the heart to the centre: 195 - (-405) = 600. The
        // target is worked out from the current position, so it relies on the heart still standing
        // where buildBattleToken left it.
        engine::Tween::tween(ball, {{"x", ball->x - kHeartStartX}, {"y", ball->y - kHeartStartY}},
                             1.0, eased(expoInOut));
    }
    engine::Tween::tween(box, {{"y", box->y - kBoxDrop}}, 1.0, eased(expoInOut));
    engine::Tween::tween(boxblack, {{"y", boxblack->y - kBoxDrop}}, 1.0, eased(expoInOut));
    engine::Tween::angle(box, -360, 360, 1.0, eased(expoInOut));

    battlebar = imageSprite("battlebar", 140, 605, camBattle, false);
    battlebar->scale = {2.2, 2.0};
    battlebar->setAlpha(0.9);
    battlebar->y += kHpDrop;
    add(battlebar);

    // The bar polls healthBattle through the lambda, so hits need not notify it. The lambda
    // captures this, so the bar must not be polled once the state is gone.
    auto bar = std::make_shared<engine::Bar>(
        290, 610, engine::BarFillDirection::LEFT_TO_RIGHT, 150, 15, [this] { return healthBattle; },
        0, kBoxHpMax);
    if (camBattle) {
        bar->setCamera(camBattle);
    }
    bar->y += kHpDrop;
    bar->createFilledBar(engine::Color(0xFF800000), engine::Color(0xFF00FFFF));
    hpbarBattle = bar;
    add(hpbarBattle);

    // This text is a snapshot of healthBattle, unlike the bar; battleBoxRules has to rewrite it to
    // keep it current.
    hp = std::make_shared<engine::Text>(315, 573, int(engine::G::width() * 0.6),
                                        engine::str::toString(healthBattle) + " / 100", 20);
    if (camBattle) {
        hp->setCamera(camBattle);
    }
    hp->setFormat(Paths::fontPath("battle-hp-font.ttf"), 20);
    hp->y += kHpDrop;
    add(hp);

    // The one-second delay equals the length of the entry tweens, so the waves begin as the box
    // and heart arrive. The callback uses this and needs the state to be alive when it fires.
    battle_kit::after(1.0, [this] {
        // The HP display rises, the frame is brought up again and the first wave starts.
        tweenIfThere(b, {{"alpha", 0.5}}, 0.5, eased(expoInOut));
        // The cast gives the braced list a single element type, which the loop needs in order to
        // compile.
        for (const auto& piece :
             {battlebar, std::static_pointer_cast<engine::Sprite>(hp), hpbarBattle}) {
            // The background goes from y 805 back to 605 and the bar from 810 to 610.
            tweenIfThere(piece, {{"y", piece ? piece->y - kHpDrop : 0}}, 0.9, eased(expoInOut));
        }
        // The backing is added again before the frame, as at setup.
        for (const auto& piece : {boxblack, box}) {
            remove(piece);
            add(piece);
        }
        bulletTime();
    });
}

// Pauses the timers without destroying or resetting them. A timer that was not created yet is
// skipped.
void PlayState::deactivateWaveTimers() {
    for (const auto& timer : {spadetimer, scythetimer, bombtimer, heartTimer}) {
        if (timer) {
            timer->active = false;
        }
    }
}
