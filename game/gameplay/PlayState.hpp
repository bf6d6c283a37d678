#pragma once

#include <cstdint>
#include <memory>

struct SongData;
class Stage;

namespace engine {
class Sound;
}

// The gameplay session. For now only the statics that the shell and the actors read.
class PlayState {
public:
    // The chart chosen for play; null until a menu chooses one.
    static std::shared_ptr<SongData> SONG;

    // Judgement counters of the song being played.
    static int32_t misses;
    static int32_t goods;
    static int32_t bads;
    static int32_t shits;

    // Enlargement of pixel-art sprites.
    static double daPixelZoom;

    // The current song's stage; the member shares the class's name, so the type is ::Stage here.
    static std::shared_ptr<::Stage> Stage;
    // The passing train's sound, made by the stage that has the train.
    static std::shared_ptr<engine::Sound> trainSound;
};
