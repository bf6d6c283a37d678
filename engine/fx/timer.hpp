#pragma once

#include "engine/fx/managed_list.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Timer;
class TimerManager;

using TimerCallback = std::function<void(Timer&)>;

// Calls back after `time` seconds, `loops` times (0: without end), counted by the global timer
// manager, which runs first in every frame. However many periods pass in one frame, the callback
// runs at most once per frame, after every timer has counted; so a timer shorter than a frame is a
// once-per-frame hook. Main thread only.
//
//     auto t = Timer::create()->start(1.5, [](Timer& t) { ... }, 10);
class Timer : public std::enable_shared_from_this<Timer> {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Timer(Key) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    static std::shared_ptr<Timer> create();
    static TimerManager& globalManager();

    // Starts counting from zero (again, when it ran before). A timer started inside a callback
    // first counts in the next frame.
    std::shared_ptr<Timer> start(double time = 1, TimerCallback onComplete = nullptr,
                                 int loops = 1);
    // Counts from zero again with a new period (a negative one keeps the old).
    void reset(double newTime = -1);
    // Stops for good: dropped from the manager, its pending callback skipped.
    void cancel();

    // The period; may be changed in the callback for the next period. A period of 0 or less
    // counts as one period per frame.
    double time = 0;
    int loops = 1;
    // False stops counting; true resumes.
    bool active = false;
    TimerCallback onComplete;

    bool finished() const { return finished_; }
    int elapsedLoops() const { return elapsedLoops_; }
    // −1 for an endless timer.
    int loopsLeft() const { return loops > 0 ? loops - elapsedLoops_ : -1; }
    // Seconds counted in the current period.
    double elapsedTime() const { return counter_; }
    double timeLeft() const { return time - counter_; }
    // Share of the current period passed, 0..1.
    double progress() const { return time > 0 ? counter_ / time : 0; }

private:
    friend class TimerManager;
    friend class ManagedList<Timer>;

    // One frame's counting; true when a period ended.
    bool count(double elapsed);
    // After every timer has counted: drops a finished timer, then calls back.
    void looped();

    double counter_ = 0;
    int elapsedLoops_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    ManagedSlot slot_;
};

// Counts timers in start order. One global instance, cleared at every state switch.
class TimerManager {
public:
    TimerManager() = default;
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    void update(double elapsed);
    // Drops every timer without calling back (a state switch).
    void clear();
    size_t size() const;

private:
    friend class Timer;

    ManagedList<Timer> timers_;
};

} // namespace engine
