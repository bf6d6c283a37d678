#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smTools {
class SMFile;
}
struct SongData;

// Finding the songs of the song-list screens (freeplay, the jukebox, the extras menu): the lines
// of a song list file, the chart files of a song on disk, and the StepMania folders.
namespace song_discovery {

// One line "name:character:week" of a song list. No second field: no character; a third field
// that is no number: week 0.
struct ListedSong {
    std::string name;
    int32_t week = 0;
    std::optional<std::string> character;
};
ListedSong parseListLine(const std::string& line);

// The difficulties whose chart file exists in "assets/data/<folder>/", by name and in probe
// order: "Hard", "Easy", "Normal".
std::vector<std::string> findDifficulties(std::string_view chartFolder);
bool hasDifficulty(const std::vector<std::string>& names, int32_t difficulty);

// A song found under "assets/sm/": its header title, the parsed file, its folder and the chart
// converted from it.
struct StepManiaSong {
    std::string title;
    std::shared_ptr<smTools::SMFile> sm;
    std::string path;
    std::shared_ptr<SongData> chart;
};

// Every ".sm" file in the folders under "assets/sm/", each converted to its folder's
// "converted.json" on the way. File names holding spaces are renamed with "_" first, unless
// that name is taken. A file that cannot be read or converted is reported and costs only its
// own song; a folder that cannot be listed is logged and skipped.
std::vector<StepManiaSong> findStepManiaSongs();

} // namespace song_discovery
