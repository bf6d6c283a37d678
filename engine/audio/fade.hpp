#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A running change of a value over time (a sound's volume fading). The handle a sound keeps.
class Fade {
public:
    virtual ~Fade() = default;
    // Stops it where it is; its completion does not run.
    virtual void cancel() = 0;
    virtual bool active() const = 0;
    virtual bool finished() const = 0;
};

struct FadeSpec {
    double from = 0;
    double to = 0;
    double duration = 0; // seconds; at most one frame completes on the first step
    std::function<void(double)> apply;
    std::function<void()> onComplete;
};

// Runs fades. Sounds start theirs through the sound front end's driver, so the game's tween
// manager can take them over by installing a driver of its own.
class FadeDriver {
public:
    virtual ~FadeDriver() = default;
    virtual std::shared_ptr<Fade> start(FadeSpec spec) = 0;
};

// The built-in driver: linear, stepped by the sound update, all cut at a state switch.
// Applies `from` at once; completions run after every fade of the step was applied.
class SoundFades final : public FadeDriver {
public:
    std::shared_ptr<Fade> start(FadeSpec spec) override;
    void step(double elapsed);
    void cancelAll();
    size_t running() const;

private:
    class Job;
    std::vector<std::shared_ptr<Job>> jobs_;
};

} // namespace engine
