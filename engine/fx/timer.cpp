/*
 * Counts timers once per frame and calls back when periods end. The manager's update makes a
 * two-step pass: count adds the frame's time and reports ended periods, then looped drops finished
 * timers and runs callbacks. start puts a timer on the manager's list, and cancel or the last loop
 * takes it off.
 */
#include "engine/fx/timer.hpp"

#include "engine/app/hooks.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

std::shared_ptr<Timer> Timer::create() {
    // start uses shared_from_this, so a timer must be owned by a shared_ptr.
    return std::make_shared<Timer>(Key{});
}

TimerManager& Timer::globalManager() {
    // Never deleted, so the pointer held by both hooks stays valid.
    static TimerManager* manager = [] {
        auto* m = new TimerManager();
        addFrameHook(FramePhase::Timers, [m](double elapsed) { m->update(elapsed); });
        addSwitchHook(SwitchPhase::Timers, [m] { m->clear(); });
        return m;
    }();
    return *manager;
}

std::shared_ptr<Timer> Timer::start(double newTime, TimerCallback callback, int newLoops) {
    time = newTime;
    loops = newLoops < 0 ? 0 : newLoops;
    onComplete = std::move(callback);
    counter_ = 0;
    elapsedLoops_ = 0;
    finished_ = false;
    cancelled_ = false;
    active = true;
    auto self = shared_from_this();
    globalManager().timers_.add(self);
    return self;
}

void Timer::reset(double newTime) {
    if (newTime >= 0) {
        time = newTime;
    }
    // The callback is moved out and start moves it back in, so it survives the reset.
    start(time, std::move(onComplete), loops);
}

void Timer::cancel() {
    cancelled_ = true;
    finished_ = true;
    active = false;
    ManagedList<Timer>::drop(*this);
}

bool Timer::count(double elapsed) {
    if (!active || finished_ || !ManagedList<Timer>::contains(*this)) {
        return false;
    }
    int before = elapsedLoops_;
    counter_ += elapsed;
    // Written as a negation so that a NaN period lands here too.
    if (!(time > 0)) {
        // No period to count: one per frame instead of looping without end.
        counter_ = 0;
        elapsedLoops_++;
    } else if (counter_ >= time) {
        // Every whole period passed, without stepping through them one by one.
        double periods = std::floor(counter_ / time);
        // Caps the periods at the loops left, or at what the int counter can still hold. With time
        // 0.5 and counter 1.25, an endless timer adds 2 loops and keeps 0.25.
        double limit = loops > 0 ? loops - elapsedLoops_ : INT_MAX - elapsedLoops_;
        periods = std::clamp(periods, 1.0, std::max(limit, 1.0));
        counter_ = std::max(0.0, counter_ - periods * time);
        elapsedLoops_ += int(periods);
    }
    if (loops > 0 && elapsedLoops_ >= loops) {
        finished_ = true;
    }
    return elapsedLoops_ != before;
}

void Timer::looped() {
    // An earlier callback in this frame may have cancelled this timer.
    if (cancelled_) {
        return;
    }
    if (finished_) {
        // Gone before its last callback, which may start it again.
        ManagedList<Timer>::drop(*this);
        active = false;
    }
    if (onComplete) {
        auto callback = onComplete; // the callback may replace itself
        callback(*this);
    }
}

void TimerManager::update(double elapsed) {
    timers_.pass([elapsed](Timer& t) { return t.count(elapsed); }, [](Timer& t) { t.looped(); });
}

void TimerManager::clear() {
    timers_.clear([](Timer& t) { t.cancel(); });
}

size_t TimerManager::size() const {
    return timers_.size();
}

} // namespace engine
