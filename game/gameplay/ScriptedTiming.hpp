#pragma once

#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class PlayState;

// Timers and tweens of the song-scripted events. Their callbacks reach the session through a
// weak reference, so one that fires after the session is gone does nothing.
namespace scripted {

using SessionCallback = std::function<void(PlayState&)>;

// `loops` 0 repeats without end; a period shorter than a frame runs once per frame.
std::shared_ptr<engine::Timer> after(PlayState& session, double seconds, SessionCallback callback,
                                     int loops = 1);

// One field of an object tweened with the scripted events' usual ease.
template <class T>
std::shared_ptr<engine::Tween> tweenField(const std::shared_ptr<T>& target, std::string field,
                                          double value, double seconds,
                                          engine::EaseFunction ease = engine::Ease::expoInOut,
                                          engine::TweenCallback onComplete = nullptr) {
    engine::TweenOptions options;
    options.ease = std::move(ease);
    options.onComplete = std::move(onComplete);
    return engine::Tween::tween(target, {{std::move(field), value}}, seconds, std::move(options));
}

// An angle turned from `from` to `to` with the usual ease.
template <class T>
std::shared_ptr<engine::Tween> spin(const std::shared_ptr<T>& target, double from, double to,
                                    double seconds) {
    engine::TweenOptions options;
    options.ease = engine::Ease::expoInOut;
    return engine::Tween::angle(target, from, to, seconds, std::move(options));
}

} // namespace scripted
