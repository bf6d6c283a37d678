#pragma once

#include "engine/fx/ease.hpp"
#include "engine/fx/managed_list.hpp"
#include "engine/fx/tween_target.hpp"
#include "engine/util/color.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Tween;
class TweenManager;

enum class TweenType {
    ONESHOT,  // runs once and is dropped
    PERSIST,  // runs once and stops; start() runs it again
    LOOPING,  // starts again after each run (loopDelay between runs)
    PINGPONG, // runs forwards, then backwards, and so on
    BACKWARD, // runs once from the end values back to the start values
};

using TweenCallback = std::function<void(Tween&)>;

struct TweenOptions {
    EaseFunction ease = nullptr; // linear
    TweenCallback onStart = nullptr;
    TweenCallback onUpdate = nullptr; // not called on the update that ends a run
    TweenCallback onComplete = nullptr;
    double startDelay = 0;
    double loopDelay = 0;
    TweenType type = TweenType::ONESHOT;
};

// Target values by field name; dotted names reach into fields ("scale.x").
using TweenValues = std::vector<std::pair<std::string, double>>;

// A value changing over time, advanced once per frame by the global tween manager after the
// timers. Start values are taken at the first update after the delay; the update that ends a run
// sets the end value exactly. Callbacks of runs ending in a frame are called after every tween
// of that frame has advanced. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Tweens fields of any object with a Props table (sprites, texts, cameras, states, the
    // window). An unknown field raises PropsError here. The tween holds the object alive.
    template <class T>
    static std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, TweenValues values,
                                        double duration = 1, TweenOptions options = {}) {
        return tweenFields(TweenTarget::of(target), std::move(values), duration,
                           std::move(options));
    }
    // For long-lived objects not held by a shared pointer (the window).
    template <class T>
    requires(!isSharedPtr<T>) static std::shared_ptr<Tween> tween(T& target, TweenValues values,
                                                                  double duration = 1,
                                                                  TweenOptions options = {}) {
        return tweenFields(TweenTarget::of(target), std::move(values), duration,
                           std::move(options));
    }

    // Sets `angle` to `from` at once, then turns it to `to` (no wrapping).
    template <class T>
    static std::shared_ptr<Tween> angle(const std::shared_ptr<T>& target, double from, double to,
                                        double duration = 1, TweenOptions options = {}) {
        if (!target) {
            return inert("Tween::angle without a target");
        }
        target->angle = from;
        return tweenNumber(
            from, to, duration, std::move(options), [t = target.get()](double v) { t->angle = v; },
            target, TweenTarget::identityOf(target.get()), "angle");
    }

    // The object's `color` field, each ARGB channel interpolated and truncated.
    template <class T>
    static std::shared_ptr<Tween> color(const std::shared_ptr<T>& target, double duration,
                                        Color from, Color to, TweenOptions options = {}) {
        return tweenColor(TweenTarget::of(target), duration, from, to, std::move(options));
    }

    // A number from `from` to `to`, handed to `setter` on every update (the last gets `to`
    // exactly). The setter is first called at the first update after the delay.
    static std::shared_ptr<Tween> num(double from, double to, double duration, TweenOptions options,
                                      std::function<void(double)> setter);

    static TweenManager& globalManager();

    // False pauses the tween; true resumes it.
    bool active = true;
    double duration;
    double startDelay;
    double loopDelay;
    TweenType type;
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;

    // Stops it for good; its callbacks no longer run (also when it ended this frame).
    void cancel();
    // Runs it again from the beginning, taking new start values (a finished PERSIST tween).
    void start();

    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    // Linear progress of the current run, 0..1.
    double percent() const { return percent_; }
    // Eased progress (1 − eased while running backwards).
    double scale() const { return scale_; }
    bool backward() const { return backward_; }
    // Runs completed so far.
    int executions() const { return executions_; }
    // The object whose fields change (its most derived address); null for plain numbers.
    const void* target() const { return identity_; }
    // Whether the tween writes the named field.
    virtual bool writes(std::string_view field) const = 0;

protected:
    Tween(double duration, TweenOptions options, const void* identity);
    // The first update after the delay of the first run.
    virtual void captureStart() {}
    // Writes the values for eased progress `scale`; exactly 0 and 1 mean the start and end.
    virtual void apply(double scale) = 0;

private:
    friend class TweenManager;
    friend class ManagedList<Tween>;

    static std::shared_ptr<Tween> tweenFields(TweenTarget target, TweenValues values,
                                              double duration, TweenOptions options);
    static std::shared_ptr<Tween> tweenColor(TweenTarget target, double duration, Color from,
                                             Color to, TweenOptions options);
    static std::shared_ptr<Tween> tweenNumber(double from, double to, double duration,
                                              TweenOptions options,
                                              std::function<void(double)> setter,
                                              std::shared_ptr<const void> keepAlive,
                                              const void* identity, std::string field);
    // A tween that never runs, for calls that cannot work (logged).
    static std::shared_ptr<Tween> inert(std::string_view why);
    void launch();

    // One frame; true when the current run ended.
    bool advance(double elapsed);
    // After every tween of the frame has advanced: the next run or the end, then onComplete.
    void completeRun();

    const void* identity_;
    double secondsSinceStart_ = 0;
    double percent_ = 0;
    double scale_ = 0;
    int executions_ = 0;
    bool running_ = false; // past the delay of the current run
    bool captured_ = false;
    bool backward_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    ManagedSlot slot_;
};

// Advances tweens in start order. One global instance, cleared at every state switch.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void update(double elapsed);
    // Drops every tween without calling back (a state switch).
    void clear();
    // Cancels the tweens of an object, or only those writing one of `fields`.
    template <class T>
    void cancelTweensOf(const std::shared_ptr<T>& object,
                        std::initializer_list<std::string_view> fields = {}) {
        cancelTweensOf(TweenTarget::identityOf(object.get()), fields);
    }
    void cancelTweensOf(const void* identity, std::initializer_list<std::string_view> fields = {});
    // Tweens running or waiting for their delay.
    size_t size() const;

private:
    friend class Tween;

    ManagedList<Tween> tweens_;
};

} // namespace engine
