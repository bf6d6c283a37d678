#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/collision.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/BattleToken.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/gameplay/TNTfall.hpp"
#include "game/shell/Paths.hpp"

#include <climits>

// Each scripted step acts only on the sprites that exist when it comes: most of them are made by
// earlier steps or by the battle's own timers, which do not follow the song clock.
namespace {

using Action = void (*)(PlayState&);

// What happens on the steps first .. last of one song (by its lower-case key): an action, or,
// when the action is null, a taunt the opponent plays.
struct StepEvent {
    std::string_view song;
    int32_t first;
    int32_t last;
    Action action;
    const char* taunt;
};

constexpr StepEvent at(std::string_view song, int32_t step, Action action) {
    return {song, step, step, action, nullptr};
}
constexpr StepEvent span(std::string_view song, int32_t first, int32_t last, Action action) {
    return {song, first, last, action, nullptr};
}
constexpr StepEvent taunt(std::string_view song, int32_t first, int32_t last, const char* name) {
    return {song, first, last, nullptr, name};
}

// The taunt starts once and is left to run while it plays.
void playTaunt(const char* name) {
    if (PlayState::rival && PlayState::rival->animation().name() != name) {
        PlayState::rival->playAnim(name, true);
    }
}

void fadeTo(const PlayState::SpritePtr& sprite, double alpha, double seconds) {
    if (sprite) {
        scripted::tweenField(sprite, "alpha", alpha, seconds);
    }
}

// "iron-will" 1696: a TNT falls onto the player; it explodes three seconds later.
void dropTnt(PlayState& s) {
    s.tntthing2 = std::make_shared<PlayState::SpriteGroup>();
    s.add(s.tntthing2);
    s.tnttime = true;
    s.tntthing2->add(TNTfall::create(500, -600));
    engine::G::sound().play(Paths::sound("fuse"));
    scripted::after(s, 3.0, [](PlayState& s) { s.checkhero(); });
    if (s.camHUD) {
        s.camHUD->shake(0.05, 1.0);
    }
    if (s.camGame) {
        s.camGame->shake(0.01, 1.0);
    }
}

// "skirmish" from 1071: the blades keep rising, a new tween on every step.
void raiseBlades(PlayState& s) {
    for (const auto& blade : {s.blade, s.bladef}) {
        if (blade) {
            scripted::tweenField(blade, "y", blade->y - 750, 1.0, engine::Ease::linear,
                                 [](engine::Tween&) {});
        }
    }
}

// "skirmish" 1081: the box health display fades and the box spins away upwards.
void liftBox(PlayState& s) {
    fadeTo(s.battlebar, 0, 1.0);
    fadeTo(s.hpbarBattle, 0, 1.0);
    fadeTo(s.hp, 0, 1.0);
    for (const auto& frame : {s.box, s.boxblack}) {
        if (frame) {
            scripted::tweenField(frame, "y", frame->y - 500, 1.0);
            scripted::spin(frame, -360, 360, 1.0);
        }
    }
}

// "skirmish" 1086: the overlay darkens and the arrows begin with the next fourth beat.
void startArrows(PlayState& s) {
    fadeTo(s.b, 0.8, 0.5);
    scripted::after(s, 0.5, [](PlayState& s) {
        s.arrowattack = std::make_shared<PlayState::SpriteGroup>();
        s.add(s.arrowattack);
        if (s.camBattle) {
            s.arrowattack->setCamera(s.camBattle);
        }
        s.canarrow = true;
    });
}

// "skirmish" 1398: two TNT pictures rise beside the box, spin, and hurt the heart while shown.
void raiseSpinningTnt(PlayState& s) {
    const std::pair<PlayState::SpritePtr PlayState::*, double> pictures[] = {
        {&PlayState::btnt, 187}, {&PlayState::btnt2, 909}};
    for (const auto& [field, x] : pictures) {
        auto picture = battle_kit::imageSprite("bullets/btnt", 0, 0, s.camBattle, false);
        s.add(picture);
        picture->setPosition(x, 968);
        scripted::tweenField(picture, "y", 248, 2.0);
        s.*field = picture;
    }
    scripted::after(s, 1.0, [](PlayState& s) {
        for (const auto& picture : {s.btnt, s.btnt2}) {
            if (picture) {
                scripted::spin(picture, -360, 360, 3.0);
            }
        }
    });
    scripted::after(
        s, 0.001,
        [](PlayState& s) {
            for (const auto& picture : {s.btnt, s.btnt2}) {
                if (s.ball && picture && picture->alpha() == 1 &&
                    engine::collision::pixelPerfectCheck(*s.ball, *picture)) {
                    s.hurta();
                }
            }
        },
        0);
}

// "skirmish" 1408: the flash before the last attack.
void flashToFinalAttack(PlayState& s) {
    engine::G::camera()->flash(engine::Color::WHITE, 3.0);
    s.chromnumber = 0;
    for (const auto& picture : {s.btnt, s.btnt2}) {
        if (picture) {
            picture->setAlpha(0);
        }
    }
    s.finalAttack();
}

// "skirmish" 1535: the battle fades out and nothing can hurt the heart any more.
void fadeOutBattle(PlayState& s) {
    if (s.camBattle) {
        scripted::tweenField(s.camBattle, "alpha", 0, 5.0);
    }
    fadeTo(s.b, 0, 5.0);
    scripted::after(
        s, 0.0001, [](PlayState& s) { s.canhurt = false; }, 0);
}

// "xbeat" 2110: the player strikes with the shield, shown until the strike has played.
void shieldStrike(PlayState& s) {
    if (!s.heroShield) {
        return;
    }
    s.heroShield->setAlpha(1);
    if (PlayState::hero) {
        PlayState::hero->setAlpha(0);
    }
    s.heroShield->offset = {287, 269};
    s.heroShield->animation().play("atk");
    scripted::after(
        s, 0.0001,
        [](PlayState& s) {
            auto& anim = s.heroShield->animation();
            if (anim.name() == "atk" && anim.finished()) {
                if (PlayState::hero) {
                    PlayState::hero->setAlpha(1);
                }
                s.heroShield->setAlpha(0);
            }
        },
        10000000);
}

void showHeart(PlayState& s) {
    if (s.sad) {
        s.sad->setAlpha(1);
    }
}

// In the order they run on a step they share.
const StepEvent kSongSteps[] = {
    at("iron-will", 1696, dropTnt),

    at("volatile", 75, [](PlayState& s) { s.tnt(); }),
    at("volatile", 239, [](PlayState& s) { s.tnt(); }),
    at("volatile", 767, [](PlayState& s) { s.tnt(); }),
    at("volatile", 1120, [](PlayState& s) { s.tnt(); }),
    at("volatile", 2140, [](PlayState& s) { s.tnt(); }),

    at("skirmish", 695, [](PlayState& s) { s.getfake(); }),
    at("skirmish", 1535, fadeOutBattle),
    at("skirmish", 1398, raiseSpinningTnt),
    span("skirmish", 1404, 1407, [](PlayState& s) { s.chromnumber += 0.0025; }),
    at("skirmish", 1408, flashToFinalAttack),
    span("skirmish", 1071, INT_MAX, raiseBlades),
    at("skirmish", 1081, liftBox),
    at("skirmish", 1086, startArrows),
    taunt("skirmish", 1081, 1085, "cya"),

    taunt("volatile", 96, 96, "ohman"),

    at("xbeat", 91, showHeart),
    at("xbeat", 634, showHeart),
    at("xbeat", 1914, showHeart),
    taunt("xbeat", 45, 45, "orbs"),
    taunt("xbeat", 90, 90, "pranked"),
    taunt("xbeat", 636, 636, "pranked"),
    taunt("xbeat", 821, 821, "keepup"),
    taunt("xbeat", 1048, 1048, "witty"),
    taunt("xbeat", 1115, 1115, "ugh"),
    taunt("xbeat", 1334, 1334, "keepitup"),
    taunt("xbeat", 1915, 1915, "pranked"),
    at("xbeat", 2110, shieldStrike),
    taunt("xbeat", 2111, 2111, "owouch"),
    taunt("xbeat", 2124, 3999, "bruh"),
};

} // namespace

void PlayState::runSongSteps() {
    for (const StepEvent& event : kSongSteps) {
        if (event.song != songLowercase || curStep < event.first || curStep > event.last) {
            continue;
        }
        if (event.action) {
            event.action(*this);
        } else {
            playTaunt(event.taunt);
        }
    }
}
