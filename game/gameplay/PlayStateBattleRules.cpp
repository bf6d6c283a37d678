// The battle box in play: the heart's movement, hits, and the per-frame rules of the mode.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/flicker.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/scene/collision.hpp"
#include "engine/text/text.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/shell/Paths.hpp"

#include <array>

namespace {

using engine::Key;
using engine::collision::pixelPerfectCheck;

// How long the heart blinks, and stays immune, after a hit.
constexpr double kHurtSeconds = 1.8;
// A full bar of 100 is empty after ten hits.
constexpr double kHitCost = 10;
// The big scythes turn this many degrees per frame.
constexpr double kScytheSpin = 3;
// Light columns and beams hurt only where they are fully opaque.
constexpr int kOpaque = 255;

// A wall that does not exist counts as not touched, so moveball also works before getfake has made
// the box.
bool touches(const std::shared_ptr<engine::Sprite>& wall, const engine::Sprite& heart) {
    return wall && pixelPerfectCheck(*wall, heart);
}

} // namespace

// Moves the heart by one step per held direction on each call; no elapsed time is involved, so the
// pace follows the call rate.
void PlayState::moveball() {
    if (!ball) {
        return;
    }
    auto& keys = engine::G::keys();
    bool up = keys.pressed(Key::UP) || keys.pressed(Key::W);
    bool down = keys.pressed(Key::DOWN) || keys.pressed(Key::S);
    bool left = keys.pressed(Key::LEFT) || keys.pressed(Key::A);
    bool right = keys.pressed(Key::RIGHT) || keys.pressed(Key::D);
    if (up && down) {
        up = down = false;
    }
    if (left && right) {
        left = right = false;
    }
    // With speed 4, slow movement gives steps of 2.
    const double step = isx ? speed * 0.5 : speed;
    struct Move {
        bool held;
        double dx, dy;
    };
    const std::array<Move, 4> moves{
        {{up, 0, -step}, {down, 0, step}, {left, -step, 0}, {right, step, 0}}};
    // Each direction is tried and tested on its own, so a heart pushed up and left against the top
    // wall loses the upward move but still slides left.
    for (const Move& move : moves) {
        if (!move.held) {
            continue;
        }
        ball->x += move.dx;
        ball->y += move.dy;
        // A move into a wall is undone whole.
        if (touches(box, *ball) || touches(bigbox, *ball)) {
            ball->x -= move.dx;
            ball->y -= move.dy;
        }
    }
}

// Takes one hit, provided canhurt allows it. It does not clear canhurt itself: the immunity comes
// from the animation it starts, which battleBoxRules reads.
void PlayState::hurta() {
    if (!canhurt) {
        return;
    }
    engine::G::sound().play(Paths::sound("hurt"));
    healthBattle -= kHitCost;
    if (ball) {
        // While "ouch" is playing, battleBoxRules finds canhurt false. The timer below ends that
        // by going back to "orb volley", so renaming either animation means changing both places.
        ball->animation().play("ouch");
        engine::Flicker::flicker(ball, kHurtSeconds, 0.1, true);
        // The lambda holds its own shared pointer, so the heart outlives the delay even if the
        // state lets go of it.
        battle_kit::after(kHurtSeconds, [heart = ball] { heart->animation().play("orb volley"); });
    }
    if (hero) {
        hero->playAnim("hit", true);
    }
}

// The heart moves first, so the hit tests use its new position. The text is set before those tests
// and therefore shows a hit on the following call.
void PlayState::battleBoxRules() {
    if (!fakemode) {
        return;
    }
    moveball();
    if (hp) {
        hp->setText(engine::str::toString(healthBattle) + " / 100");
    }
    if (realfakemode && ball) {
        // Derived afresh on each call in this mode, so a value set from a script lasts only until
        // here.
        canhurt = ball->animation().name() == "orb volley";
        for (const auto& group : {heartbull, spadebullet, scythebullet}) {
            if (!group) {
                continue;
            }
            group->forEachAlive([this](const SpritePtr& projectile) {
                projectile->updateHitbox();
                if (pixelPerfectCheck(*projectile, *ball)) {
                    hurta();
                }
            });
        }
        for (const auto& group : {scythelight, slight}) {
            if (!group) {
                continue;
            }
            group->forEachAlive([this](const SpritePtr& light) {
                if (pixelPerfectCheck(*ball, *light, kOpaque)) {
                    hurta();
                }
            });
        }
        if (canarrow && arrowattack) {
            arrowattack->forEachAlive([this](const SpritePtr& arrow) {
                if (pixelPerfectCheck(*arrow, *ball)) {
                    hurta();
                }
            });
        }
    }
    // X toggles slow movement.
    if (engine::G::keys().justPressed(Key::X)) {
        // Goes 0, 1, 0, 1 with each press. isx is refreshed after moveball has run, so a toggle
        // changes the step from the next call on.
        xnumber = xnumber + 1 == 2 ? 0 : xnumber + 1;
    }
    isx = xnumber == 1;
}

// The companions copy the angle that spinBigScythes sets, so a call made before it leaves them one
// step of 3 degrees behind.
void PlayState::followBigScythes() {
    if (!made) {
        return;
    }
    const auto follow = [](const SpritePtr& companion, const SpritePtr& scythe) {
        if (companion && scythe) {
            companion->x = scythe->x;
            companion->y = scythe->y;
            companion->angle = scythe->angle;
        }
    };
    follow(blade2, blade);
    follow(blade2f, bladef);
}

// Both blades must exist, or neither turns. They rotate in opposite directions, and 120 calls make
// a full turn.
void PlayState::spinBigScythes() {
    if (!fakemode || !getem || !blade || !bladef) {
        return;
    }
    blade->angle += kScytheSpin;
    bladef->angle -= kScytheSpin;
    if (ball && pixelPerfectCheck(*blade, *ball)) {
        hurta();
    }
}
