#pragma once

#include "engine/audio/fade.hpp"

#include <memory>

namespace engine {

class Tween;

// A fade running as a number tween on the global tween manager, so that it advances with the
// other tweens and a state switch, which clears that manager, cuts it.
class TweenFade final : public Fade {
public:
    explicit TweenFade(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    void cancel() override;
    bool active() const override;
    // True only when it ran to its end (not when cancelled or cut).
    bool finished() const override;
    const std::shared_ptr<Tween>& tween() const { return tween_; }

private:
    std::shared_ptr<Tween> tween_;
};

// The sound system's default fade driver. Applies `from` at once, so a fading sound is never
// heard at its old volume for a frame, then hands the volume to the tween.
class TweenFades final : public FadeDriver {
public:
    std::shared_ptr<Fade> start(FadeSpec spec) override;
};

} // namespace engine
