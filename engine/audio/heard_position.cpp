/*
 * Works out, from a single report, the position, loops and end that the listener has reached at a
 * given mixer frame.
 */
#include "engine/audio/heard_position.hpp"

#include <algorithm>

namespace engine::mix {

HeardPosition heardPosition(const VoiceReport& r, int64_t heard) {
    HeardPosition out;
    uint64_t unheard = 0;
    uint64_t recent = std::min<uint64_t>(r.wraps, kWrapHistory);
    // With 10 wraps this checks numbers 2 to 9; older ones have left the history and count as
    // heard.
    for (uint64_t n = r.wraps - recent; n < r.wraps; ++n) {
        if (r.wrapMix[n % kWrapHistory] > heard) {
            ++unheard;
        }
    }
    out.wrapsHeard = r.wraps - unheard;

    int64_t position = 0;
    if (r.state == VoiceState::Paused) {
        position = r.pausedPosition;
    } else if (heard >= r.current.mixFrame) {
        position = positionAt(r.current, heard, r.length);
    } else if (r.hasPrevious && heard >= r.previous.mixFrame) {
        // A change already mixed but not yet heard leaves the listener on the previous stretch.
        position = positionAt(r.previous, heard, r.length);
    } else {
        position = r.current.position;
    }
    if (r.state == VoiceState::Ended && heard >= r.endMix) {
        out.ended = true;
    }
    if (r.sampleRate > 0) {
        out.timeMs = double(position) / double(kOne) * 1000.0 / r.sampleRate;
    }
    return out;
}

} // namespace engine::mix
