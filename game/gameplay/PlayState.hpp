#pragma once

#include <cstdint>
#include <memory>

struct SongData;

// The gameplay session. For now only the statics that the song clock, the judging rules and the
// score store read.
class PlayState {
public:
    // The chart chosen for play; null until a menu chooses one.
    static std::shared_ptr<SongData> SONG;

    // Judgement counters of the song being played.
    static int32_t misses;
    static int32_t goods;
    static int32_t bads;
    static int32_t shits;
};
