/*
 * Blinks objects by flipping their visibility on timer ticks, with one entry per object in a
 * shared map. flicker() registers the entry and starts its timer, tick() counts down to the end
 * visibility, and both the normal end and stop() remove the entry through release(). The map is
 * what keeps a running flicker alive.
 */
#include "engine/fx/flicker.hpp"

#include "engine/app/hooks.hpp"
#include "engine/scene/basic.hpp"
#include "engine/util/math.hpp"

#include <unordered_map>

namespace engine {
namespace {

// The running flickers by object. Emptied with the timers at a state switch.
std::unordered_map<const Basic*, std::shared_ptr<Flicker>>& running() {
    static auto* map = [] {
        auto* m = new std::unordered_map<const Basic*, std::shared_ptr<Flicker>>();
        addSwitchHook(SwitchPhase::Timers, [m] { m->clear(); });
        return m;
    }();
    return *map;
}

} // namespace

Flicker::Flicker(Key, std::shared_ptr<Basic> object) : object_(std::move(object)) {}

std::shared_ptr<Flicker> Flicker::flicker(std::shared_ptr<Basic> object, double duration,
                                          double interval, bool endVisibility, bool forceRestart,
                                          Callback onComplete, Callback onProgress) {
    if (!object) {
        return nullptr;
    }
    auto& map = running();
    if (auto it = map.find(object.get()); it != map.end()) {
        if (!forceRestart) {
            return it->second;
        }
        it->second->stop();
    }
    auto f = std::make_shared<Flicker>(Key{}, object);
    f->endVisibility = endVisibility;
    f->onComplete_ = std::move(onComplete);
    f->onProgress_ = std::move(onProgress);
    // A duration that is not a whole number of intervals ends on the last whole one; a short
    // one still blinks once.
    int ticks = 0;
    if (duration > 0) {
        double whole = interval > 0 ? duration / interval : 1;
        // The small addition absorbs rounding: 0.3 / 0.1 comes out just under 3 and would
        // otherwise lose a tick. A tick count of 0 means endless.
        ticks = std::max(1, math::toInt(whole + 1e-9));
    }
    f->timer_ = Timer::create();
    f->timer_->start(
        interval,
        [weak = std::weak_ptr<Flicker>(f)](Timer& t) {
            if (auto self = weak.lock()) {
                self->tick(t);
            }
        },
        ticks);
    map[object.get()] = f;
    return f;
}

void Flicker::tick(Timer& timer) {
    object_->visible = !object_->visible;
    if (onProgress_) {
        onProgress_(*this);
    }
    if (timer.loops > 0 && timer.loopsLeft() <= 0) {
        object_->visible = endVisibility;
        // Released before the callback, so that onComplete_ may start a new flicker on the same
        // object.
        release();
        if (onComplete_) {
            onComplete_(*this);
        }
    }
}

void Flicker::stop() {
    if (timer_) {
        timer_->cancel();
    }
    // Shows the object whatever endVisibility says.
    object_->visible = true;
    release();
}

void Flicker::release() {
    auto& map = running();
    // The identity check keeps a replaced flicker from removing its successor's entry.
    if (auto it = map.find(object_.get()); it != map.end() && it->second.get() == this) {
        map.erase(it);
    }
}

bool Flicker::isFlickering(const Basic* object) {
    return running().count(object) > 0;
}

void Flicker::stopFlickering(const Basic* object) {
    auto& map = running();
    if (auto it = map.find(object); it != map.end()) {
        // This copy keeps the flicker alive while stop() erases the map's reference.
        auto f = it->second;
        f->stop();
    }
}

} // namespace engine
