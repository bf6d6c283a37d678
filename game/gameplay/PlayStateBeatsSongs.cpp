/*
 * Drives the scripted side of a song on each beat, from two tables and one random roll.
 * runSongBeats picks actions by lower-case song key and beat range, bopOnlookers picks a crowd by
 * chart title, and spawnArrowAttack adds an arrow on every fourth beat. The actions share sprites
 * and flags held by PlayState: healHeart creates the backdrop that closeBattle later removes, and
 * closeBattle clears the flag that lets arrows spawn. Later steps of an action are queued with
 * scripted::after, so they test the heart again when they run.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/gameplay/Arrowattack.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/BattleWaves.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/shell/Paths.hpp"

#include <array>
#include <string>

namespace {

using Action = void (*)(PlayState&);

// A scripted beat of one song (by its lower-case key), for the beats first .. last.
struct BeatEvent {
    std::string_view song;
    int32_t first;
    int32_t last;
    Action action;
};

// Inclusive limit, but 301 is not a multiple of four, so the last arrow comes on beat 300.
constexpr int32_t kLastArrowBeat = 301;
constexpr double kFastHeart = 3.5;
constexpr double kHealAmount = 20;
constexpr double kOffScreen = 10000000000.0;

// Beat 317: the heart rises spinning from below, then gains 20 box health, and the bombs come.
void healHeart(PlayState& s) {
    s.b = battle_kit::imageSprite("bbb", 0, 0, s.camHUD, false);
    s.b->scale = {3, 3};
    s.b->setAlpha(0);
    s.add(s.b);
    scripted::tweenField(s.b, "alpha", 0.5, 0.5);
    if (s.ball) {
        s.ball->screenCenter();
        // Starts 720 below the centre; the tween target subtracts the same 720, so the heart ends
        // exactly centred.
        s.ball->y += 720;
        scripted::tweenField(s.ball, "y", s.ball->y - 720, 1.5);
        scripted::spin(s.ball, -360, 360, 1.5);
    }
    // The delay equals the 1.5 s of the rise, so the text is placed from the heart's final
    // position.
    scripted::after(s, 1.5, [](PlayState& s) {
        if (s.ball) {
            s.hptxt = std::make_shared<engine::Text>(s.ball->x + 30, s.ball->y - 30,
                                                     engine::math::toInt(engine::G::width() * 0.6),
                                                     "+20", 20);
            s.hptxt->setFormat(Paths::fontPath("battle-hp-font.ttf"), 20,
                               engine::Color(0xFF008000));
            if (s.camBattle) {
                s.hptxt->setCamera(s.camBattle);
            }
            s.add(s.hptxt);
            s.hptxt->acceleration.y = 550;
            s.hptxt->velocity.y += engine::G::random().integer(140, 175);
            s.hptxt->velocity.x += engine::G::random().integer(0, 10);
            scripted::tweenField(s.hptxt, "alpha", 0, 1.0);
        }
        // Outside the test for the heart: without a heart only the "+20" text is skipped, while
        // the health gain and the bombs still come.
        s.healthBattle += kHealAmount;
        scripted::after(s, 0.5, [](PlayState& s) { s.battleBombTime(); });
    });
}

// Beat 301: every attack sprite fades out, and a last picture falls across the box.
void endScytheWave(PlayState& s) {
    for (const auto& group : {s.scythelight, s.slight, s.arrowattack}) {
        if (!group) {
            continue;
        }
        group->forEach([&s](const std::shared_ptr<engine::Sprite>& attack) {
            scripted::tweenField(attack, "alpha", 0, 0.7);
            // The delay matches the 0.7 s fade, so a sprite is killed once it has faded. The
            // lambda holds its own shared pointer, which keeps the sprite alive until then.
            scripted::after(s, 0.7, [attack](PlayState&) { attack->kill(); });
        });
    }
    s.aa = battle_kit::imageSprite("bullets/aaa", 0, -900, s.camBattle, false);
    s.aa->screenCenter(engine::Axes::X);
    s.aa->angle = -140;
    s.add(s.aa);
    scripted::tweenField(s.aa, "y", 3000, 4.5);
}

// Beat 303: a beam covers the box, then a white flash clears the battle pictures and the heart.
void closeBattle(PlayState& s) {
    s.w = battle_kit::imageSprite("www", 0, 0, s.camBattle, false);
    s.w->scale = {3, 3};
    s.w->setAlpha(0);
    s.add(s.w);
    s.canarrow = false;
    scripted::tweenField(s.w, "alpha", 1, 1.0);
    // Fires at 0.89 s, before the 1 s fade of the beam ends, so the pictures go under the white
    // flash.
    scripted::after(s, 0.89, [](PlayState& s) {
        engine::G::camera()->flash(engine::Color::WHITE, 3.0);
        for (const auto& picture : {s.b, s.w, s.aa}) {
            s.remove(picture);
        }
        if (s.ball) {
            // The heart is moved far away instead of removed, so s.ball stays set for code that
            // still reads it.
            s.ball->x = kOffScreen;
            s.ball->y = kOffScreen;
        }
    });
}

// In the order they run on a beat they share.
const BeatEvent kSongBeats[] = {
    {"skirmish", 272, 272, [](PlayState& s) { s.speed = kFastHeart; }},
    {"skirmish", 317, 317, healHeart},
    // A light column per beat.
    {"skirmish", 272, 301, battle_waves::lightColumn},
    {"skirmish", 301, 301, endScytheWave},
    {"skirmish", 303, 303, closeBattle},
};

// The crowds that bop on every beat, by chart title, in bopping order.
struct Crowd {
    std::string_view song;
    // Member pointers let one constant table serve whichever PlayState is running. The sprite is
    // looked up at bop time, so a row that is null then is skipped.
    std::array<PlayState::SpritePtr PlayState::*, 6> rows;
};

const Crowd kCrowds[] = {
    {"xbeat",
     {&PlayState::xbeat1Boppers, &PlayState::xbeat3Boppers, &PlayState::xbeat2Boppers,
      &PlayState::xbeat4Boppers, &PlayState::xbeat5Boppers, &PlayState::xbeat6Boppers}},
    {"volatile",
     {&PlayState::ex1Boppers, &PlayState::ex3Boppers, &PlayState::ex2Boppers,
      &PlayState::ex4Boppers, &PlayState::ex5Boppers, &PlayState::ex6Boppers}},
};

} // namespace

void PlayState::spawnArrowAttack() {
    // Beats 0, 4, 8 and so on pass; the group must exist, and closeBattle ends the spawning by
    // clearing canarrow.
    if (!canarrow || curBeat % 4 != 0 || curBeat > kLastArrowBeat || !arrowattack) {
        return;
    }
    if (engine::G::random().real(0, 100) < 50) {
        arrowattack->add(Arrowattack::create(-200, 0, "left"));
    } else {
        arrowattack->add(Arrowattack::create(200, 0, "right"));
    }
}

void PlayState::runSongBeats() {
    for (const BeatEvent& event : kSongBeats) {
        // Both ends count and several rows may match. On beat 301 lightColumn runs before
        // endScytheWave, so the column added on that beat is already in the group being faded;
        // swapping the rows would leave it out.
        if (event.song == songLowercase && curBeat >= event.first && curBeat <= event.last) {
            event.action(*this);
        }
    }
}

void PlayState::bopOnlookers() {
    for (const Crowd& crowd : kCrowds) {
        // Compared with the chart title as written, not with the lower-case key that runSongBeats
        // uses.
        if (crowd.song != curSong) {
            continue;
        }
        for (auto row : crowd.rows) {
            if (const auto& bopper = this->*row) {
                bopper->animation().play("idle");
            }
        }
        return;
    }
}
