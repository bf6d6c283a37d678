/*
 * Moves values over time, advanced once per frame. The manager's update makes a two-step pass:
 * advance waits out the delay, captures start values and applies the eased progress, and
 * completeRun then handles the runs that ended, either preparing the next run or dropping the
 * tween before onComplete. Cancelling sets flags that both steps check, so callbacks may cancel
 * tweens during the pass.
 */
#include "engine/fx/tween.hpp"

#include "engine/app/hooks.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TweenManager& Tween::globalManager() {
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        addFrameHook(FramePhase::Tweens, [m](double elapsed) { m->update(elapsed); });
        addSwitchHook(SwitchPhase::Tweens, [m] { m->clear(); });
        return m;
    }();
    return *manager;
}

Tween::Tween(double duration, TweenOptions options, const void* identity)
    : duration(duration), startDelay(options.startDelay), loopDelay(options.loopDelay),
      type(options.type), ease(std::move(options.ease)), onStart(std::move(options.onStart)),
      onUpdate(std::move(options.onUpdate)), onComplete(std::move(options.onComplete)),
      identity_(identity), backward_(options.type == TweenType::BACKWARD) {}

void Tween::launch() {
    globalManager().tweens_.add(shared_from_this());
}

void Tween::start() {
    secondsSinceStart_ = 0;
    percent_ = 0;
    scale_ = 0;
    executions_ = 0;
    running_ = false;
    captured_ = false;
    // PINGPONG flips this after each run, so a restart has to derive it from the type again.
    backward_ = type == TweenType::BACKWARD;
    finished_ = false;
    cancelled_ = false;
    active = true;
    launch();
}

void Tween::cancel() {
    cancelled_ = true;
    finished_ = true;
    active = false;
    ManagedList<Tween>::drop(*this);
}

bool Tween::advance(double elapsed) {
    if (!active || finished_ || !ManagedList<Tween>::contains(*this)) {
        return false;
    }
    secondsSinceStart_ += elapsed;
    // The first run waits for startDelay, the later ones for loopDelay.
    double delay = executions_ > 0 ? loopDelay : startDelay;
    if (secondsSinceStart_ < delay) {
        return false;
    }
    if (!running_) {
        running_ = true;
        // Captured once for all loops; only start() clears the flag. onStart, by contrast, runs at
        // the beginning of each run.
        if (!captured_) {
            captured_ = true;
            captureStart();
        }
        if (onStart) {
            onStart(*this);
        }
        // onStart may have cancelled the tween, in which case nothing is written.
        if (cancelled_) {
            return false;
        }
    }
    // With delay 0.5, duration 2 and 1.0 seconds counted, t is 0.25; a linear backward run then
    // has scale 0.75.
    double t = duration > 0 ? (secondsSinceStart_ - delay) / duration : 1;
    bool last = !(t < 1); // also for a NaN duration
    percent_ = last ? 1 : t;
    // The ease is skipped at the end, so rounding in it cannot miss the end value.
    if (last) {
        scale_ = backward_ ? 0 : 1;
    } else {
        double eased = ease ? ease(percent_) : percent_;
        scale_ = backward_ ? 1 - eased : eased;
    }
    apply(scale_);
    if (last) {
        return true;
    }
    if (onUpdate) {
        onUpdate(*this);
    }
    return false;
}

void Tween::completeRun() {
    executions_++;
    switch (type) {
    case TweenType::LOOPING:
    case TweenType::PINGPONG:
        // Time beyond the end of a run is not carried into the next.
        secondsSinceStart_ = 0;
        running_ = false;
        if (type == TweenType::PINGPONG) {
            backward_ = !backward_;
        }
        break;
    default:
        finished_ = true;
        active = false;
        // Dropped before onComplete, so the callback can call start() and have the tween stay
        // listed.
        ManagedList<Tween>::drop(*this);
        break;
    }
    if (onComplete) {
        onComplete(*this);
    }
}

std::shared_ptr<Tween> Tween::inert(std::string_view why) {
    // Callers get a real tween and need no null check; cancelling it at once keeps its null setter
    // from being called by an update.
    auto t = num(0, 0, 0, {}, nullptr);
    t->cancel();
    logWarn(std::string(why) + "; nothing is tweened");
    return t;
}

void TweenManager::update(double elapsed) {
    tweens_.pass([elapsed](Tween& t) { return t.advance(elapsed); },
                 [](Tween& t) {
                     // A callback earlier in this pass may have cancelled a tween whose run had
                     // just ended.
                     if (!t.cancelled_) {
                         t.completeRun();
                     }
                 });
}

void TweenManager::clear() {
    tweens_.clear([](Tween& t) { t.cancel(); });
}

void TweenManager::cancelTweensOf(const void* identity,
                                  std::initializer_list<std::string_view> fields) {
    // Plain number tweens have a null identity, so a null here would match them.
    if (!identity) {
        return;
    }
    tweens_.forEach([&](Tween& t) {
        if (!ManagedList<Tween>::contains(t) || t.target() != identity) {
            return;
        }
        // No fields means any tween of the object; with {"alpha"}, one writing only "angle" goes
        // on.
        bool matches =
            fields.size() == 0 || std::any_of(fields.begin(), fields.end(),
                                              [&](std::string_view f) { return t.writes(f); });
        if (matches) {
            t.cancel();
        }
    });
}

size_t TweenManager::size() const {
    return tweens_.size();
}

} // namespace engine
