#pragma once

#include <functional>
#include <memory>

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

// Runs fades. The sound system's default runs them as tweens (TweenFades); tests of the sound
// system alone may install a driver of their own.
class FadeDriver {
public:
    virtual ~FadeDriver() = default;
    virtual std::shared_ptr<Fade> start(FadeSpec spec) = 0;
};

} // namespace engine
