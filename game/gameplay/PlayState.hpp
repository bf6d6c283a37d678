#pragma once

#include <cstdint>
#include <memory>

struct SongData;
class Stage;

namespace engine {
class Sound;
}

// The gameplay session. For now only the statics that other parts read and write.
class PlayState {
public:
    // The chart chosen for play; null until a menu chooses one.
    static std::shared_ptr<SongData> SONG;
    // Index of the selected story week.
    static int32_t storyWeek;
    // Enlargement of pixel-art sprites.
    static double daPixelZoom;
    // The song's additional offset in ms.
    static double songOffset;
    // The last gameplay state created; null before the first.
    static PlayState* instance;
    // The passing train's sound, stored by the stage that makes it.
    static std::shared_ptr<engine::Sound> trainSound;
    // The current song's stage; none while the optimisation setting is on.
    static std::shared_ptr<::Stage> Stage;

    // Judgement counters of the song being played.
    static int32_t misses;
    static int32_t goods;
    static int32_t bads;
    static int32_t shits;

    // The song runs a Lua modchart.
    bool executeModchart = false;
};
