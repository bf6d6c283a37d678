// The TNT attack: the opponent throws, SPACE presses raise the shield, and the explosion either
// meets the shield or empties the health bar.
#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/flicker.hpp"
#include "engine/text/text.hpp"
#include "engine/util/random.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/BattleKit.hpp"
#include "game/gameplay/TNT.hpp"
#include "game/shell/Paths.hpp"

namespace {

// Timers this short are once-per-frame hooks.
constexpr double kEveryFrame = 0.02;
constexpr double kThrowDelay = 0.41;
constexpr double kFuseSeconds = 3.5;
constexpr double kPromptSeconds = 3.0;
// Presses counted before the one that raises the shield.
constexpr int kPressesBeforeShield = 2;

void setAlpha(const std::shared_ptr<engine::Sprite>& sprite, double alpha) {
    if (sprite) {
        sprite->setAlpha(alpha);
    }
}

bool finishedPlaying(const std::shared_ptr<engine::Sprite>& sprite, const char* animation) {
    return sprite && sprite->animation().name() == animation && sprite->animation().finished();
}

// 0.41 s after the call: the TNT flies, the fuse burns and the prompt shows.
void throwTnt(PlayState& state) {
    const auto& rival = PlayState::rival;
    if (state.tntthing) {
        state.tntthing->add(TNT::create(rival ? rival->x - 75 : 0, rival ? rival->y : 0));
    }
    engine::G::sound().play(Paths::sound("fuse"));
    battle_kit::after(kFuseSeconds, [&state] { state.checkhero(); });
    if (state.tntLabel) {
        state.tntLabel->setAlpha(1);
        engine::Flicker::flicker(state.tntLabel, kPromptSeconds, 0.15, false);
    }
    // The prompt follows the flying TNT.
    battle_kit::every(kEveryFrame, 0, [thrown = state.tntthing, label = state.tntLabel] {
        if (!thrown || !label) {
            return;
        }
        thrown->forEachAlive([&label](const PlayState::SpritePtr& tnt) {
            label->x = tnt->x;
            label->y = tnt->y - 100;
        });
    });
}

} // namespace

void PlayState::tnt() {
    canPause = false;
    setAlpha(rival, 0);
    setAlpha(qortnt, 1);
    if (qortnt) {
        qortnt->animation().play("tnt");
    }
    tnttime = true;
    checkqor = true;
    tntthing = std::make_shared<SpriteGroup>();
    add(tntthing);

    battle_kit::after(kThrowDelay, [this] { throwTnt(*this); });
    // The opponent comes back once the throw has been shown.
    battle_kit::every(kEveryFrame, 0, [this] {
        if (finishedPlaying(qortnt, "tnt")) {
            checkqor = false;
            setAlpha(qortnt, 0);
            setAlpha(rival, 1);
        }
    });
}

void PlayState::checktaps() {
    if (taps <= kPressesBeforeShield) {
        return;
    }
    tnttime = false;
    taps = 0;
    setAlpha(hero, 0);
    setAlpha(heroShield, 1);
    if (heroShield) {
        heroShield->animation().play("def");
    }
}

void PlayState::checkhero() {
    canPause = true;
    const SpriteGroupPtr& landed = songLowercase == "iron-will" ? tntthing2 : tntthing;
    if (landed && boom) {
        landed->forEachDead([this](const SpritePtr& tnt) {
            boom->x = tnt->x - 110;
            boom->y = tnt->y - 50;
        });
    }
    setAlpha(boom, 1);
    if (boom) {
        boom->animation().play("ka");
    }
    engine::G::sound().play(
        Paths::sound("explode" + std::to_string(engine::G::random().integer(1, 4))), 1);

    if (finishedPlaying(heroShield, "def")) {
        setAlpha(hero, 1);
        setAlpha(heroShield, 0);
        heroShield->animation().play("damn");
        seentnt = true;
        if (songLowercase != "iron-will") {
            setAlpha(tntLabel, 0);
        }
        battle_kit::after(1.0, [this] { setAlpha(boom, 0); });
    } else {
        // Unshielded: the health bar empties and the frame update's death follows.
        health -= 2;
    }
}
