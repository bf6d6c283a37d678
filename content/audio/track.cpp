/*
 * Synthesises notes and drum hits by adding samples into a fixed-length stereo float buffer. The
 * instruments compute a waveform times an envelope per frame and pass it to add, which pans it and
 * drops whatever falls past the end. Levels may pile up above 1 while mixing, so normalise belongs
 * last, once everything is in.
 */
#include "audio/track.hpp"

#include "core/rng.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

double waveAt(Wave w, double phase) {
    // Phase counts whole cycles, not radians, and only its fraction matters. Square and saw peak
    // at 0.6 and 0.7 against 1 for the others.
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * kPi * p);
    case Wave::Square:
        return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
        return (2 * p - 1) * 0.7;
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Attack of 4 ms, then either an exponential decay or a hold with a 20 ms release.
double envelope(double t, double duration, double decay) {
    // Short notes shrink both ramps so they cannot overlap: 8 ms gets a 2 ms attack and a release
    // of about 2.7 ms. The release also applies when a decay is set.
    double attack = std::min(0.004, duration / 4);
    double a = t < attack ? t / attack : 1.0;
    double release = std::min(0.02, duration / 3);
    double r = t > duration - release ? std::max(0.0, (duration - t) / release) : 1.0;
    double d = decay > 0 ? std::exp(-decay * t) : 1.0;
    return a * r * d;
}

} // namespace

double noteFrequency(int midiNote) {
    // Note 69 is 440 Hz and each 12 steps double it, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void Track::resize(double seconds) {
    // Rounds to the nearest frame. Both channels keep the same length, which add relies on when it
    // checks only the left.
    auto n = static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5);
    left_.resize(n, 0.0f);
    right_.resize(n, 0.0f);
}

void Track::add(std::size_t i, double v, double pan) {
    if (i >= left_.size()) {
        return;
    }
    // The centre plays at full level on both sides, and panning only lowers the far one: pan 0.3
    // gives 0.7 left and 1 right.
    left_[i] += static_cast<float>(v * std::min(1.0, 1.0 - pan));
    right_[i] += static_cast<float>(v * std::min(1.0, 1.0 + pan));
}

void Track::tone(double start, double duration, double freq, double amp, Wave wave, double pan,
                 double decay) {
    auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    auto count = static_cast<std::size_t>(duration * kRate);
    for (std::size_t k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / kRate;
        add(first + k, waveAt(wave, freq * t) * amp * envelope(t, duration, decay), pan);
    }
}

void Track::sweep(double start, double duration, double f0, double f1, double amp, Wave wave,
                  double pan) {
    auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    auto count = static_cast<std::size_t>(duration * kRate);
    double phase = 0;
    for (std::size_t k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / kRate;
        double f = f0 + (f1 - f0) * (t / duration);
        // The phase is summed step by step because frequency times time would overshoot: a glide
        // from 100 to 200 Hz would end up sounding at 300.
        phase += f / kRate;
        add(first + k, waveAt(wave, phase) * amp * envelope(t, duration, 0), pan);
    }
}

void Track::noise(double start, double duration, double amp, std::uint64_t seed, double pan,
                  double decay) {
    Rng rng(seed);
    auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    auto count = static_cast<std::size_t>(duration * kRate);
    for (std::size_t k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / kRate;
        add(first + k, (rng.unit() * 2 - 1) * amp * envelope(t, duration, decay), pan);
    }
}

void Track::kick(double start, double amp) {
    auto first = static_cast<std::size_t>(start * kRate);
    double phase = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(0.18 * kRate); ++k) {
        double t = static_cast<double>(k) / kRate;
        // The pitch drops from 155 Hz towards 45 Hz, which gives the thump. The start time must
        // not be negative, as it is not clamped here.
        phase += (45 + 110 * std::exp(-t * 30)) / kRate;
        add(first + k, std::sin(2 * kPi * phase) * amp * std::exp(-t * 14), 0);
    }
}

void Track::snare(double start, double amp) {
    tone(start, 0.12, 190, amp * 0.5, Wave::Triangle, 0, 30);
    // The seed comes from the time in milliseconds, so hits differ from each other yet repeat on
    // each run: a hit at 0.5 s uses 507.
    noise(start, 0.16, amp, static_cast<std::uint64_t>(start * 1000) + 7, 0, 22);
}

void Track::hat(double start, double amp) {
    noise(start, 0.04, amp, static_cast<std::uint64_t>(start * 1000) + 13, 0.3, 60);
}

void Track::mix(const Track& other, double gain, double offsetSeconds) {
    auto offset = static_cast<std::size_t>(std::max(0.0, offsetSeconds) * kRate);
    for (std::size_t i = 0; i < other.frames() && i + offset < frames(); ++i) {
        left_[i + offset] += static_cast<float>(other.left_[i] * gain);
        right_[i + offset] += static_cast<float>(other.right_[i] * gain);
    }
}

void Track::normalise(double peak) {
    // The tiny floor avoids dividing by zero on a silent track, which stays silent.
    float loudest = 1e-6f;
    for (std::size_t i = 0; i < frames(); ++i) {
        loudest = std::max({loudest, std::fabs(left_[i]), std::fabs(right_[i])});
    }
    float g = static_cast<float>(peak) / loudest;
    for (std::size_t i = 0; i < frames(); ++i) {
        // One gain for both channels keeps the stereo balance. The tanh also lowers the peak: 0.9
        // comes out at about 0.72.
        left_[i] = std::tanh(left_[i] * g);
        right_[i] = std::tanh(right_[i] * g);
    }
}

} // namespace content
