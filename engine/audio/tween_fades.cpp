/*
 * Runs fades as number tweens, passing each new value to the fade's apply function.
 */
#include "engine/audio/tween_fades.hpp"

#include "engine/fx/tween.hpp"

namespace engine {

void TweenFade::cancel() {
    tween_->cancel();
}

bool TweenFade::active() const {
    return tween_->active && !tween_->finished();
}

bool TweenFade::finished() const {
    return tween_->finished() && !tween_->cancelled();
}

std::shared_ptr<Fade> TweenFades::start(FadeSpec spec) {
    if (spec.apply) {
        spec.apply(spec.from);
    }
    TweenOptions options;
    if (spec.onComplete) {
        // The callback is moved into the tween's options because it must outlive spec; the wrapper
        // drops the Tween argument, which a fade callback does not take.
        options.onComplete = [done = std::move(spec.onComplete)](Tween&) { done(); };
    }
    return std::make_shared<TweenFade>(
        Tween::num(spec.from, spec.to, spec.duration, std::move(options), std::move(spec.apply)));
}

} // namespace engine
