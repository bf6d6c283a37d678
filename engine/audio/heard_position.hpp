#pragma once

#include "engine/audio/mix_protocol.hpp"

#include <cstdint>

namespace engine::mix {

// Where a voice is for the listener at one heard mixer frame, worked out from the mixer's
// latest report. The mixer runs ahead of what is heard, so this looks back along its anchors.
struct HeardPosition {
    double timeMs = 0;
    bool ended = false;      // the natural end has been heard
    uint64_t wrapsHeard = 0; // loops of the report's run heard so far
};

HeardPosition heardPosition(const VoiceReport& report, int64_t heardFrame);

} // namespace engine::mix
