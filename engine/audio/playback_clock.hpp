#pragma once

#include <cstdint>

namespace engine {

// Estimates which mixer frame the listener hears at a given wall-clock time. The device asks
// for audio in bursts at slightly irregular times; this fits a steady line through those
// moments, so that a clock read every game frame moves smoothly, never backwards, and stays
// close to what comes out of the speakers.
class PlaybackClock {
public:
    // `latencyFrames`: how far behind the end of the latest mixed block the listener is when
    // the device asks for the next one.
    PlaybackClock(int sampleRate, double latencyFrames);

    void setLatencyFrames(double frames) { latency_ = frames; }
    double latencyFrames() const { return latency_; }

    // From the mixing thread: at `wallSeconds` the mixer had produced `mixedFrames` in total.
    void onMixed(double wallSeconds, int64_t mixedFrames);
    // The heard frame at `wallSeconds`: monotonic, never past what was mixed.
    double heardFrame(double wallSeconds);

    void reset();

private:
    double rate_;
    double latency_;
    bool started_ = false;
    int64_t callbacks_ = 0; // since the line was last started
    double lineTime_ = 0;   // the fitted line passes through (lineTime_, lineFrames_)
    double lineFrames_ = 0;
    int64_t mixed_ = 0;
    double lastHeard_ = 0;
};

} // namespace engine
