#include "engine/fx/timer.hpp"

#include "engine/app/hooks.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

std::shared_ptr<Timer> Timer::create() {
    return std::make_shared<Timer>(Key{});
}

TimerManager& Timer::globalManager() {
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
    globalManager().add(self);
    return self;
}

void Timer::reset(double newTime) {
    if (newTime >= 0) {
        time = newTime;
    }
    start(time, std::move(onComplete), loops);
}

void Timer::cancel() {
    cancelled_ = true;
    finished_ = true;
    active = false;
    inManager_ = false;
}

bool Timer::count(double elapsed) {
    if (!active || finished_ || !inManager_) {
        return false;
    }
    int before = elapsedLoops_;
    counter_ += elapsed;
    if (!(time > 0)) {
        // No period to count: one per frame instead of looping without end.
        counter_ = 0;
        elapsedLoops_++;
    } else if (counter_ >= time) {
        // Every whole period passed, without stepping through them one by one.
        double periods = std::floor(counter_ / time);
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

void TimerManager::add(const std::shared_ptr<Timer>& timer) {
    timer->inManager_ = true;
    if (!timer->listed_) {
        timer->listed_ = true;
        timers_.push_back(timer);
    }
}

void TimerManager::update(double elapsed) {
    updating_ = true;
    looped_.clear();
    // Timers started from callbacks wait for the next frame.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->count(elapsed)) {
            looped_.push_back(std::move(timer));
        }
    }
    for (size_t i = 0; i < looped_.size(); ++i) {
        auto timer = looped_[i];
        if (timer->cancelled_) {
            continue;
        }
        if (timer->finished_) {
            // Gone before its last callback, which may start it again.
            timer->inManager_ = false;
            timer->active = false;
        }
        if (timer->onComplete) {
            auto callback = timer->onComplete; // the callback may replace itself
            callback(*timer);
        }
    }
    looped_.clear();
    updating_ = false;
    compact();
}

void TimerManager::compact() {
    auto gone = std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) {
        if (t->inManager_) {
            return false;
        }
        t->listed_ = false;
        return true;
    });
    timers_.erase(gone, timers_.end());
}

void TimerManager::clear() {
    for (auto& t : timers_) {
        t->cancel();
    }
    if (!updating_) {
        compact();
    }
}

size_t TimerManager::size() const {
    return size_t(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->inManager_; }));
}

} // namespace engine
