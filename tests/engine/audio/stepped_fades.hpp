#pragma once

#include "engine/audio/fade.hpp"

#include <memory>
#include <vector>

namespace audio_test {

// A linear fade driver stepped by the test alongside the sound update, so that the sound system's
// fades can be checked frame by frame without the tween manager. Applies `from` at once, as the
// engine's driver does; completions run after every fade of the step was applied.
class SteppedFades final : public engine::FadeDriver {
public:
    std::shared_ptr<engine::Fade> start(engine::FadeSpec spec) override;
    void step(double elapsed);
    void cancelAll();
    size_t running() const;

private:
    class Job;
    std::vector<std::shared_ptr<Job>> jobs_;
};

} // namespace audio_test
