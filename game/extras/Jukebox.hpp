#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct SongData;

// The jukebox screen. So far only its chart loader, which the song lists share.
class Jukebox {
public:
    Jukebox() = delete;

    // The chart of one difficulty: the file named by the folder and the difficulty, in the
    // song's chart folder. Null when it is missing or does not load (nothing is reported).
    static std::shared_ptr<SongData> loadChart(int32_t difficulty, std::string_view folder,
                                               std::string_view songName);
    // Appends that chart to `charts` when it loads.
    static void loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                         std::vector<std::shared_ptr<SongData>>& charts);
};
