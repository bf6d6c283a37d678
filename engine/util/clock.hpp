#pragma once

#include <atomic>
#include <functional>
#include <string>

// Wall-clock time and sleeping, replaceable in tests.
namespace engine::clock {

// Milliseconds since 1970-01-01 UTC, with a fraction.
double nowMs();
// The local date and time as "YYYY-MM-DD HH:MM:SS".
std::string localDateTime();
// The local date and time of a moment given in milliseconds since 1970.
std::string formatLocalDateTime(double epochMs);
// Blocks the calling thread; negative or NaN durations return at once.
void sleep(double seconds);

// A replacement clock; any function left empty uses the real one.
struct Source {
    std::function<double()> nowMs;
    std::function<std::string()> localDateTime;
    std::function<void(double seconds)> sleep;
};
void setSource(Source source);
void resetSource();

// A clock for tests that only moves when told to (or when slept on); installed for its
// lifetime. The local date and time follow its time in the machine's time zone.
class ManualClock {
public:
    explicit ManualClock(double startMs = 0.0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advanceMs(double ms) { nowMs_ += ms; }
    void setMs(double ms) { nowMs_ = ms; }
    double nowMs() const { return nowMs_; }
    double sleptSeconds() const { return slept_; }

private:
    double nowMs_;
    double slept_ = 0.0;
};

// The engine's monotonic clock in seconds, high resolution: input moments, the frame pacing and
// the audio position estimate all read it, so their moments compare. Any thread.
double monotonicSeconds();

// A monotonic clock that only moves when told to, installed for its lifetime (tests and
// simulated sessions). Readable from any thread.
class ManualMonotonicClock {
public:
    explicit ManualMonotonicClock(double startSeconds = 0.0);
    ~ManualMonotonicClock();
    ManualMonotonicClock(const ManualMonotonicClock&) = delete;
    ManualMonotonicClock& operator=(const ManualMonotonicClock&) = delete;

    void advanceSeconds(double seconds) { seconds_.store(seconds_.load() + seconds); }
    void setSeconds(double seconds) { seconds_.store(seconds); }
    double seconds() const { return seconds_.load(); }

private:
    std::atomic<double> seconds_;
};

} // namespace engine::clock
