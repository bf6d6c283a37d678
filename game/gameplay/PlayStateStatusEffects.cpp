/*
 * Picks and runs the temporary effects that status notes put on the player. badeffect and
 * goodeffect draw at random and draw again when the result is already running, while luckincrease
 * falls back to goodeffect. Most effects are TimedEffect rows handled by run, which shows the
 * icon, applies the change and schedules its undoing. Speed and the receptor flip have their own
 * start functions, because one changes the shared song and the other depends on the scroll
 * direction.
 */
#include "game/gameplay/PlayState.hpp"

#include "engine/fx/emitter.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/ScriptedTiming.hpp"
#include "game/gameplay/SpeedEffectLease.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"

namespace {

using Action = void (*)(PlayState&);

// One timed effect: its icon and particle stream, the timer that ends it, how long it lasts, and
// what it changes while it runs.
struct TimedEffect {
    // Pointers to members let one constant row serve whichever PlayState is passed in; the icon,
    // emitter and timer are looked up in that session when used.
    PlayState::SpritePtr PlayState::*icon;
    PlayState::EmitterPtr PlayState::*emitter;
    PlayState::TimerPtr PlayState::*timer;
    double seconds;
    // Plain function pointers cannot hold captures, so begin and end reach their state through the
    // session argument or statics. end has to take back exactly what begin applied.
    Action begin;
    Action end;
};

constexpr double kPoisonPerSecond = 0.09;
constexpr double kWeakness = 0.005;
constexpr double kRegenPerSecond = 0.075;
constexpr double kStrength = 0.05;
constexpr double kInstantHeal = 0.5;
constexpr int32_t kLuckStep = 10;
constexpr double kSpeedStep = 1;
constexpr double kSpeedSeconds = 15;
// The Speed icon lights a frame late, so the effect counts as active from the next frame.
constexpr double kSpeedIconDelay = 0.02;
constexpr double kFadedReceptorAlpha = 0.1;
constexpr double kReceptorFadeSeconds = 1;
constexpr double kFlipDistance = 500;
constexpr double kFlipSeconds = 20;
// A downscroll flip cannot kill in the 0.2 s around its return.
constexpr double kFlipGuardFrom = 19.9;
constexpr double kFlipGuardTo = 20.1;

void fadePlayerReceptors(double alpha) {
    if (!PlayState::playerStrums) {
        return;
    }
    PlayState::playerStrums->forEach([alpha](const std::shared_ptr<StaticArrow>& receptor) {
        scripted::tweenField(receptor, "alpha", alpha, kReceptorFadeSeconds);
    });
}

// Shifts both sides relative to where they stand, so each move needs a later one of the opposite
// sign: +500 is undone by -500.
void moveAllReceptors(double dy) {
    for (const auto& side : {PlayState::playerStrums, PlayState::cpuStrums}) {
        if (side) {
            side->forEach(
                [dy](const std::shared_ptr<StaticArrow>& receptor) { receptor->y += dy; });
        }
    }
}

const TimedEffect kBlind{&PlayState::blindicon,
                         &PlayState::emitterblind,
                         &PlayState::blindtimer,
                         8,
                         [](PlayState& s) { s.doshader = true; },
                         [](PlayState& s) { s.doshader = false; }};
// Adding and subtracting, rather than assigning, keeps whatever else has contributed to the same
// field.
const TimedEffect kPoison{&PlayState::poisonicon,
                          &PlayState::emitterpoison,
                          &PlayState::poisontimer,
                          15,
                          [](PlayState& s) { s.poison += kPoisonPerSecond; },
                          [](PlayState& s) { s.poison -= kPoisonPerSecond; }};
const TimedEffect kWeak{&PlayState::weakicon,
                        &PlayState::emitterweak,
                        &PlayState::weaktimer,
                        15,
                        [](PlayState& s) { s.weak += kWeakness; },
                        [](PlayState& s) { s.weak -= kWeakness; }};
// Ending fades the receptors back to full alpha, not to the value they had before.
const TimedEffect kInvisible{&PlayState::invisicon,
                             &PlayState::emitterinvis,
                             &PlayState::invistimer,
                             15,
                             [](PlayState&) { fadePlayerReceptors(kFadedReceptorAlpha); },
                             [](PlayState&) { fadePlayerReceptors(1); }};
const TimedEffect kRegeneration{&PlayState::regenicon,
                                &PlayState::emitterregen,
                                &PlayState::regentimer,
                                17.5,
                                [](PlayState& s) { s.regenincrease += kRegenPerSecond; },
                                [](PlayState& s) { s.regenincrease -= kRegenPerSecond; }};
const TimedEffect kStrong{&PlayState::stronkicon,
                          &PlayState::emitterstronk,
                          &PlayState::stronktimer,
                          17.5,
                          [](PlayState& s) { s.healthincrease += kStrength; },
                          [](PlayState& s) { s.healthincrease -= kStrength; }};
const TimedEffect kLucky{&PlayState::luckicon,
                         &PlayState::emitterluck,
                         &PlayState::lucktimer,
                         20,
                         [](PlayState& s) { s.luck += kLuckStep; },
                         [](PlayState& s) { s.luck -= kLuckStep; }};

// An effect is active exactly while its icon is fully shown.
bool effectActive(const PlayState& session, const TimedEffect& effect) {
    // The exact comparison works because setIconAlpha is given just 0 or 1 here. Fading an icon by
    // other means would make its effect read as inactive and let it be drawn again. A null icon
    // also reads as inactive.
    const auto& icon = session.*effect.icon;
    return icon && icon->alpha() == 1;
}

void showParticles(const PlayState::EmitterPtr& emitter) {
    if (emitter) {
        emitter->alpha.set(1, 1, 1, 0.5);
    }
}

void setIconAlpha(const PlayState::SpritePtr& icon, double alpha) {
    if (icon) {
        icon->setAlpha(alpha);
    }
}

void show(PlayState& session, const TimedEffect& effect) {
    showParticles(session.*effect.emitter);
    setIconAlpha(session.*effect.icon, 1);
}

void hide(PlayState& session, const TimedEffect& effect) {
    // Zeroing the alpha range hides the particles; the emitter itself is not stopped.
    if (const auto& emitter = session.*effect.emitter) {
        emitter->alpha.set(0, 0, 0, 0);
    }
    setIconAlpha(session.*effect.icon, 0);
}

// Starts the effect now and ends it after its time; nothing cancels or extends it.
void run(PlayState& session, const TimedEffect& effect) {
    show(session, effect);
    effect.begin(session);
    // The callback keeps a reference to the row, so effect must outlive the timer. The rows are
    // namespace-scope constants, which do; a local or temporary row would dangle. Hiding the icon
    // and undoing the change in one callback makes the effect available again just as its change
    // is gone.
    session.*effect.timer = scripted::after(session, effect.seconds, [&effect](PlayState& s) {
        hide(s, effect);
        effect.end(s);
    });
}

// Draws 0 .. count-1 from the general uniform stream.
int drawCase(int count) {
    // A uniform value of 0.7 with count 6 gives 4.2, so case 4.
    return engine::math::floorInt(engine::Random::uniform() * count);
}

} // namespace

// ==== Outcomes of a hit on a status-effect note ====

void PlayState::badeffect() {
    // Redraws until a case returns. The loop can end even with every other effect running, because
    // the speed case returns whether or not it starts anything.
    for (;;) {
        switch (drawCase(6)) {
        case 0:
            if (effectActive(*this, kBlind)) {
                continue;
            }
            run(*this, kBlind);
            return;
        case 1:
            if (effectActive(*this, kPoison)) {
                continue;
            }
            run(*this, kPoison);
            return;
        case 2:
            // Speed already running ends the call with nothing done.
            if (!speedActive()) {
                startSpeed();
            }
            return;
        case 3:
            if (effectActive(*this, kWeak)) {
                continue;
            }
            run(*this, kWeak);
            return;
        case 4:
            if (effectActive(*this, kInvisible)) {
                continue;
            }
            run(*this, kInvisible);
            return;
        default:
            if (startFlip()) {
                return;
            }
            continue;
        }
    }
}

void PlayState::goodeffect() {
    // The default case returns unconditionally, so the loop ends even while regeneration and
    // strength are both active.
    for (;;) {
        switch (drawCase(3)) {
        case 0:
            if (effectActive(*this, kRegeneration)) {
                continue;
            }
            run(*this, kRegeneration);
            return;
        case 1:
            if (effectActive(*this, kStrong)) {
                continue;
            }
            run(*this, kStrong);
            return;
        default:
            health += kInstantHeal;
            return;
        }
    }
}

void PlayState::luckincrease() {
    // A second luck hit during the effect neither stacks nor prolongs it; it grants a good effect
    // instead.
    if (effectActive(*this, kLucky)) {
        goodeffect();
        return;
    }
    run(*this, kLucky);
}

bool PlayState::speedActive() const {
    return speedicon && speedicon->alpha() == 1;
}

// Does not check for a running speed effect itself; badeffect tests speedActive first.
void PlayState::startSpeed() {
    showParticles(emitterspeed);
    if (SONG) {
        SONG->speed += kSpeedStep;
        // The lease is created on first use and reused afterwards. Every change to SONG->speed
        // here is matched by a lend or repay of the same amount; keep the pairs together. A speed
        // of 2.5 becomes 3.5 and later returns to 2.5.
        if (!speedLease_) {
            speedLease_ = std::make_shared<SpeedEffectLease>();
            add(speedLease_);
        }
        speedLease_->lend(SONG, kSpeedStep);
    }
    scripted::after(*this, kSpeedIconDelay, [](PlayState& s) { setIconAlpha(s.speedicon, 1); });
    speedtimer = scripted::after(*this, kSpeedSeconds, [](PlayState& s) {
        if (s.emitterspeed) {
            s.emitterspeed->alpha.set(0, 0, 0, 0);
        }
        setIconAlpha(s.speedicon, 0);
        // SONG is static and may have become null since the start, so it is tested again.
        if (SONG) {
            SONG->speed -= kSpeedStep;
            if (s.speedLease_) {
                s.speedLease_->repay(SONG, kSpeedStep);
            }
        }
    });
}

// Returns false when a flip is already under way, which makes badeffect draw again. Each branch
// undoes its own shift, so the direction chosen at the start also holds for the return.
bool PlayState::startFlip() {
    if (!PlayStateChangeables::useDownscroll) {
        if (dodown) {
            return false;
        }
        dodown = true;
        moveAllReceptors(kFlipDistance);
        levtimer = scripted::after(*this, kFlipSeconds, [](PlayState& s) {
            s.dodown = false;
            moveAllReceptors(-kFlipDistance);
        });
        return true;
    }
    if (doup) {
        return false;
    }
    doup = true;
    moveAllReceptors(-kFlipDistance);
    // The three timers must fire in this order: candie goes off at 19.9 s, the receptors jump back
    // at 20 s, and candie comes on again at 20.1 s.
    lev2timer = scripted::after(*this, kFlipGuardFrom, [](PlayState& s) { s.candie = false; });
    levtimer = scripted::after(*this, kFlipSeconds, [](PlayState& s) {
        s.doup = false;
        moveAllReceptors(kFlipDistance);
    });
    lev3timer = scripted::after(*this, kFlipGuardTo, [](PlayState& s) { s.candie = true; });
    return true;
}
