/*
 * Turns rates and pitch into a fixed-point step, and an anchor and mixer frame into a position.
 */
#include "engine/audio/mix_protocol.hpp"

#include <algorithm>
#include <cmath>

namespace engine::mix {

int64_t stepFor(int sourceRate, int deviceRate, double pitch) {
    if (sourceRate <= 0 || deviceRate <= 0 || !(pitch > 0)) {
        return kOne;
    }
    double step = double(sourceRate) * pitch / double(deviceRate) * double(kOne);
    // The lower bound of 1 keeps a very low pitch from rounding to a step that never advances.
    return std::clamp<int64_t>(std::llround(step), 1, kMaxStep);
}

int64_t positionAt(const Anchor& anchor, int64_t mixFrame, int64_t length, int64_t* wraps) {
    // Frames times a 32.32 step can exceed 64 bits.
    __int128 advanced = __int128(std::max<int64_t>(mixFrame - anchor.mixFrame, 0)) * anchor.step;
    __int128 pos = __int128(anchor.position) + advanced;
    __int128 end = __int128(length) << kFracBits;
    if (pos < end) {
        return static_cast<int64_t>(pos);
    }
    if (!anchor.looped || length <= 0) {
        return static_cast<int64_t>(end);
    }
    // A loop start at or past the end falls back to 0, which keeps the loop length above zero for
    // the division. With length 100, loop start 20 and an unwrapped position of 270, the excess is
    // 170 over a loop of 80: three wraps, ending at frame 30.
    int64_t loopStart = anchor.loopStart < length ? std::max<int64_t>(anchor.loopStart, 0) : 0;
    __int128 loopLength = __int128(length - loopStart) << kFracBits;
    __int128 over = pos - end;
    if (wraps != nullptr) {
        *wraps += static_cast<int64_t>(1 + over / loopLength);
    }
    return static_cast<int64_t>((__int128(loopStart) << kFracBits) + over % loopLength);
}

} // namespace engine::mix
