#pragma once

#include "engine/audio/mix_protocol.hpp"
#include "engine/audio/voice.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::mix {

// Sums the playing voices into the device's buffer. The main thread posts commands and reads
// reports; the mixing thread (SDL's audio thread, or the caller of the null device) runs mix().
// The lock is held only to hand over commands and reports, never while mixing.
class Mixer {
public:
    explicit Mixer(int sampleRate);
    ~Mixer();

    int sampleRate() const { return sampleRate_; }

    // Main thread.
    void post(Command command);
    struct Snapshot {
        int64_t mixedFrames = 0;
        std::vector<VoiceReport> voices;             // ordered by id
        std::vector<std::unique_ptr<Voice>> retired; // to be freed off the mixing thread
    };
    void takeSnapshot(Snapshot& out);

    // Mixing thread: writes `frames` frames of interleaved stereo into `out`.
    void mix(float* out, int frames);
    int64_t mixedFrames() const { return mixed_.load(std::memory_order_acquire); }

private:
    void apply(Command& command);
    Voice* find(uint32_t id);

    const int sampleRate_;
    // Frames of lateness the mixer will make up to keep a frame's commands together.
    const int64_t maxCatchUp_;

    std::mutex lock_;
    std::vector<Command> pending_;
    std::vector<VoiceReport> published_;
    std::vector<std::unique_ptr<Voice>> retired_;

    // Owned by the mixing thread.
    std::vector<Command> applying_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<std::unique_ptr<Voice>> dropped_;
    uint64_t epoch_ = 0;
    int64_t epochStart_ = 0;
    int64_t now_ = 0;
    std::atomic<int64_t> mixed_{0};
};

} // namespace engine::mix
