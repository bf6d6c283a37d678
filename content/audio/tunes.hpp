#pragma once

#include "audio/track.hpp"

#include <cstdint>

namespace content {

// A looping tune: `bars` bars of four beats at `bpm`, drums optional, a bass line and a melody
// drawn from the seed. Its length is exactly the bars, so it loops on the beat.
Track loopTune(double bpm, int bars, int rootNote, std::uint64_t seed, bool drums);
// A short rising or falling arpeggio.
Track sting(int rootNote, bool rising, double seconds);

} // namespace content
