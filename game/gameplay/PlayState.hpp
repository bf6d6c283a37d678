#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SongData;
class Stage;

namespace engine {
class Sound;
}
namespace smTools {
class SMFile;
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

    // ---- Song choice, written by the menus before a song (defined in game/menus) ----
    static bool isStoryMode;
    // 0 Easy, 1 Normal, 2 Hard.
    static int32_t storyDifficulty;
    // The song comes from a StepMania folder: its parsed file and the folder.
    static bool isSM;
    static std::shared_ptr<smTools::SMFile> sm;
    static std::string pathToSm;
    // ---- end of the menus' block ----
};
