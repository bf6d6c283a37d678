#include "engine/audio/playback_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(std::ceil(p * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// A device that plays steadily at its own clock (a little faster than the wall clock) and asks
// for each 512-frame block when the listener is two blocks behind the mixer, the callback
// waking late by a scheduling delay. A game reads the clock at about 144 frames a second
// with jitter and the odd long frame. The error is the estimate against the frame truly heard.
TEST(PlaybackClock, InterpolatedPositionStaysCloseToWhatIsHeardOverASong) {
    constexpr int kRate = 48000;
    constexpr int kBlock = 512;
    const double deviceRate = kRate * (1 + 40e-6);
    engine::PlaybackClock clock(kRate, 2.0 * kBlock);
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    auto callbackDelay = [&] {
        double u = unit(random);
        if (u < 0.80) {
            return unit(random) * 0.3e-3;
        }
        if (u < 0.98) {
            return 0.3e-3 + unit(random) * 1.7e-3;
        }
        return 2e-3 + unit(random) * 4e-3;
    };

    int64_t block = 0;
    double lastCallback = 0;
    auto nextCallbackTime = [&] {
        double ideal = double(block + 1) * kBlock / deviceRate;
        lastCallback = std::max(lastCallback, ideal + callbackDelay());
        return lastCallback;
    };
    double callbackAt = nextCallbackTime();

    std::vector<double> errors;
    double previousEstimate = -1;
    double previousQuery = 0;
    double worstStepMs = 0;
    int backwards = 0;
    double query = 0.05;
    while (query < 180.0) {
        while (callbackAt <= query) {
            ++block;
            clock.onMixed(callbackAt, block * kBlock);
            callbackAt = nextCallbackTime();
        }
        double estimate = clock.heardFrame(query);
        double truth = deviceRate * query - 2.0 * kBlock;
        errors.push_back(std::abs(estimate - truth) * 1000.0 / kRate);
        if (previousEstimate >= 0) {
            backwards += estimate < previousEstimate ? 1 : 0;
            double stepMs = (estimate - previousEstimate) * 1000.0 / kRate;
            worstStepMs =
                std::max(worstStepMs, std::abs(stepMs - (query - previousQuery) * 1000.0));
        }
        previousEstimate = estimate;
        previousQuery = query;
        double frameTime = 1.0 / 144 + (unit(random) - 0.5) * 2e-3;
        if (unit(random) < 0.005) {
            frameTime = 0.05; // a long frame
        }
        query += frameTime;
    }
    // The first callbacks carry no history yet; judge the song after its first second.
    errors.erase(errors.begin(), errors.begin() + 144);
    double p50 = percentile(errors, 0.50);
    double p99 = percentile(errors, 0.99);
    double worst = *std::max_element(errors.begin(), errors.end());
    std::printf("interpolated song clock over 3 minutes, %zu reads: error p50 %.3f ms, "
                "p99 %.3f ms, max %.3f ms; worst step against wall time %.3f ms\n",
                errors.size(), p50, p99, worst, worstStepMs);
    RecordProperty("p50_ms", std::to_string(p50));
    RecordProperty("p99_ms", std::to_string(p99));
    RecordProperty("max_ms", std::to_string(worst));
    EXPECT_EQ(backwards, 0);
    EXPECT_LT(p99, 2.0);
    EXPECT_LT(worst, 5.0);
    EXPECT_LT(worstStepMs, 1.0) << "moves smoothly from frame to frame";
}

TEST(PlaybackClock, NeverRunsBackwardsOrAheadOfTheMixer) {
    engine::PlaybackClock clock(48000, 1024);
    EXPECT_EQ(clock.heardFrame(0.0), 0);
    clock.onMixed(1.0, 1024);
    double a = clock.heardFrame(1.0);
    // The device stalls: no callback for a long time.
    double b = clock.heardFrame(5.0);
    EXPECT_LE(b, 1024) << "never past what was mixed";
    EXPECT_GE(b, a);
    // It restarts with a jump back in time that no smoothing can explain.
    clock.onMixed(5.0, 2048);
    double c = clock.heardFrame(5.0);
    EXPECT_GE(c, b);
    double d = clock.heardFrame(5.02);
    EXPECT_GE(d, c);
    EXPECT_NEAR(d, 2048 - 1024 + 0.02 * 48000, 1);
}

} // namespace
