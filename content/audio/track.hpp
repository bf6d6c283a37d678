#pragma once

#include <cstdint>
#include <vector>

namespace content {

enum class Wave { Sine, Square, Saw, Triangle };

// A stereo buffer that instruments are mixed into.
class Track {
public:
    static constexpr int kRate = 44100;

    explicit Track(double seconds = 0) { resize(seconds); }

    void resize(double seconds);
    double seconds() const { return static_cast<double>(left_.size()) / kRate; }
    std::size_t frames() const { return left_.size(); }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

    // A tone with a short attack and an exponential or linear fade; pan −1 left … 1 right.
    void tone(double start, double duration, double freq, double amp, Wave wave, double pan = 0,
              double decay = 0);
    // A tone whose pitch glides from f0 to f1.
    void sweep(double start, double duration, double f0, double f1, double amp, Wave wave,
               double pan = 0);
    // White noise burst with a fade; `seed` keeps it the same every run.
    void noise(double start, double duration, double amp, std::uint64_t seed, double pan = 0,
               double decay = 8);
    void kick(double start, double amp = 0.8);
    void snare(double start, double amp = 0.45);
    void hat(double start, double amp = 0.18);

    // Adds another track at a gain.
    void mix(const Track& other, double gain, double offsetSeconds = 0);
    // Scales so the loudest sample is at `peak`; then soft-clips.
    void normalise(double peak = 0.9);

private:
    void add(std::size_t i, double v, double pan);
    std::vector<float> left_, right_;
};

double noteFrequency(int midiNote);

} // namespace content
