#pragma once

#include <array>
#include <cstdint>
#include <memory>

// What the main thread and the mixing thread tell each other. Positions are in source frames
// as 32.32 fixed point, so that a rate of exactly one source frame per output frame stays exact.
namespace engine::mix {

constexpr int kFracBits = 32;
constexpr int64_t kOne = int64_t(1) << kFracBits;
constexpr int64_t kFracMask = kOne - 1;
// Sources never advance more than this many frames per output frame.
constexpr int64_t kMaxStep = 8 * kOne;

inline int64_t toFixed(int64_t frames) {
    return frames << kFracBits;
}

// Source frames advanced per output frame for a sound of `sourceRate` played at `pitch`.
int64_t stepFor(int sourceRate, int deviceRate, double pitch);

// A stretch of playback over which the position grows steadily with the mixer's frame count.
struct Anchor {
    int64_t mixFrame = 0; // mixer frame at which the voice is at `position`
    int64_t position = 0; // fixed point
    int64_t step = kOne;  // fixed point, per mixer frame
    bool looped = false;
    int64_t loopStart = 0; // frames
};

// The position that `anchor` gives at mixer frame `mixFrame` (not before the anchor), wrapped
// into the loop or held at the end. Adds the loops passed to `wraps` when given.
int64_t positionAt(const Anchor& anchor, int64_t mixFrame, int64_t length,
                   int64_t* wraps = nullptr);

enum class VoiceState : uint8_t { Stopped, Playing, Paused, Ended };

constexpr int kWrapHistory = 8;

struct VoiceReport {
    uint32_t id = 0;
    uint64_t ackSeq = 0; // last command applied to this voice
    VoiceState state = VoiceState::Stopped;
    Anchor current;
    Anchor previous; // the stretch before a change of pitch or loop that kept playing
    bool hasPrevious = false;
    int64_t length = 0; // frames that play (can be below the declared length of a damaged stream)
    int sampleRate = 0;
    int64_t endMix = 0;         // Ended: the mixer frame at which the data ran out
    int64_t pausedPosition = 0; // Paused: fixed point
    uint64_t run = 0;           // counts starts and seeks; wraps count from the latest
    uint64_t wraps = 0;         // loops completed in this run
    std::array<int64_t, kWrapHistory> wrapMix{}; // mixer frame of wrap n at [n % kWrapHistory]
    bool endedEarly = false;                     // the stream stopped before its declared length
    bool damaged = false;                        // ... because its data was damaged
};

class Voice;

enum class CommandKind : uint8_t {
    Create,
    Play,
    Pause,
    Resume,
    Stop,
    Seek,
    SetGain,
    SetLooped,
    SetLoopStart,
    SetPitch,
    Destroy,
};

struct Command {
    CommandKind kind = CommandKind::Stop;
    uint32_t voice = 0;
    uint64_t seq = 0;
    // Commands of one game frame share an epoch; the mixer lines them up on the block where the
    // first of them took effect, so sounds started together stay sample-aligned.
    uint64_t epoch = 0;
    // The heard mixer frame of the frame's time snapshot: a seek or pause means "as heard then".
    int64_t reference = 0;
    int64_t frame = 0; // Play: start; Seek: target; SetLoopStart: loop start
    double value = 0;  // SetGain, SetPitch
    bool flag = false; // SetLooped
    std::unique_ptr<Voice> created;
};

} // namespace engine::mix
