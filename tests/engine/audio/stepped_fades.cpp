/*
 * Moves fades along a straight line by hand: starting one writes its first value at once and
 * queues a job, and each step adds the elapsed time to the queued jobs and writes their new
 * values. Finished and cancelled jobs leave the list before completion callbacks run. The caller's
 * handle is the queued job itself, so a cancel through it is seen at the next step.
 */
#include "stepped_fades.hpp"

#include <algorithm>

namespace audio_test {

class SteppedFades::Job final : public engine::Fade {
public:
    explicit Job(engine::FadeSpec spec) : spec(std::move(spec)) {}
    void cancel() override { cancelled = true; }
    bool active() const override { return !cancelled && !done; }
    bool finished() const override { return done; }

    engine::FadeSpec spec;
    double elapsed = 0;
    bool cancelled = false;
    bool done = false;
};

std::shared_ptr<engine::Fade> SteppedFades::start(engine::FadeSpec spec) {
    auto job = std::make_shared<Job>(std::move(spec));
    if (job->spec.apply) {
        job->spec.apply(job->spec.from);
    }
    jobs_.push_back(job);
    return job;
}

void SteppedFades::step(double elapsed) {
    // Loops over a copy because an apply may start a fade or cancel them all, which changes jobs_;
    // a fade started there first advances in the next step.
    auto jobs = jobs_;
    std::vector<std::shared_ptr<Job>> completed;
    for (auto& job : jobs) {
        if (!job->active()) {
            continue;
        }
        job->elapsed += elapsed > 0 ? elapsed : 0;
        const engine::FadeSpec& s = job->spec;
        double ratio = s.duration > 0 ? job->elapsed / s.duration : 1.0;
        // Frame times summed in floating point can fall a hair short of the duration.
        ratio = ratio >= 1.0 - 1e-9 ? 1.0 : ratio;
        // Ends on the exact target; halfway from 0.2 to 1 gives 0.2 + 0.8 * 0.5 = 0.6.
        double value = ratio >= 1.0 ? s.to : s.from + (s.to - s.from) * ratio;
        if (s.apply) {
            s.apply(value);
        }
        if (ratio >= 1.0) {
            job->done = true;
            completed.push_back(job);
        }
    }
    jobs_.erase(
        std::remove_if(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job->active(); }),
        jobs_.end());
    for (auto& job : completed) {
        if (job->spec.onComplete) {
            auto callback = job->spec.onComplete;
            callback();
        }
    }
}

void SteppedFades::cancelAll() {
    for (auto& job : jobs_) {
        job->cancel();
    }
    jobs_.clear();
}

size_t SteppedFades::running() const {
    return static_cast<size_t>(
        std::count_if(jobs_.begin(), jobs_.end(), [](const auto& job) { return job->active(); }));
}

} // namespace audio_test
