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
    globalManager().add(shared_from_this());
}

void Tween::start() {
    secondsSinceStart_ = 0;
    percent_ = 0;
    scale_ = 0;
    executions_ = 0;
    running_ = false;
    captured_ = false;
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
    inManager_ = false;
}

bool Tween::advance(double elapsed) {
    if (!active || finished_ || !inManager_) {
        return false;
    }
    secondsSinceStart_ += elapsed;
    double delay = executions_ > 0 ? loopDelay : startDelay;
    if (secondsSinceStart_ < delay) {
        return false;
    }
    if (!running_) {
        running_ = true;
        if (!captured_) {
            captured_ = true;
            captureStart();
        }
        if (onStart) {
            onStart(*this);
        }
        if (cancelled_) {
            return false;
        }
    }
    double t = duration > 0 ? (secondsSinceStart_ - delay) / duration : 1;
    bool last = !(t < 1); // also for a NaN duration
    percent_ = last ? 1 : t;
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
        secondsSinceStart_ = 0;
        running_ = false;
        if (type == TweenType::PINGPONG) {
            backward_ = !backward_;
        }
        break;
    default:
        finished_ = true;
        active = false;
        inManager_ = false;
        break;
    }
    if (onComplete) {
        onComplete(*this);
    }
}

std::shared_ptr<Tween> Tween::inert(std::string_view why) {
    auto t = num(0, 0, 0, {}, nullptr);
    t->cancel();
    logWarn(std::string(why) + "; nothing is tweened");
    return t;
}

void TweenManager::add(const std::shared_ptr<Tween>& tween) {
    tween->inManager_ = true;
    if (!tween->listed_) {
        tween->listed_ = true;
        tweens_.push_back(tween);
    }
}

void TweenManager::update(double elapsed) {
    updating_ = true;
    endedThisFrame_.clear();
    // Tweens started during this pass wait for the next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->advance(elapsed)) {
            endedThisFrame_.push_back(std::move(tween));
        }
    }
    for (size_t i = 0; i < endedThisFrame_.size(); ++i) {
        auto tween = endedThisFrame_[i];
        if (!tween->cancelled_) {
            tween->completeRun();
        }
    }
    endedThisFrame_.clear();
    updating_ = false;
    compact();
}

void TweenManager::compact() {
    auto gone = std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        if (t->inManager_) {
            return false;
        }
        t->listed_ = false;
        return true;
    });
    tweens_.erase(gone, tweens_.end());
}

void TweenManager::clear() {
    for (auto& t : tweens_) {
        t->cancel();
    }
    if (!updating_) {
        compact();
    }
}

void TweenManager::cancelTweensOf(const void* identity,
                                  std::initializer_list<std::string_view> fields) {
    if (!identity) {
        return;
    }
    for (auto& t : tweens_) {
        if (!t->inManager_ || t->target() != identity) {
            continue;
        }
        bool matches =
            fields.size() == 0 || std::any_of(fields.begin(), fields.end(),
                                              [&](std::string_view f) { return t->writes(f); });
        if (matches) {
            t->cancel();
        }
    }
}

size_t TweenManager::size() const {
    return size_t(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->inManager_; }));
}

} // namespace engine
