#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace smTools {
class SMFile;
}

// One entry of a song list on a menu screen: plain data that the screen fills and reads back.
struct SongEntry {
    SongEntry(std::string songName, int32_t week, std::optional<std::string> songCharacter,
              std::shared_ptr<smTools::SMFile> sm = nullptr,
              std::optional<std::string> path = std::nullopt)
        : songName(std::move(songName)), week(week), sm(std::move(sm)), path(path.value_or("")),
          songCharacter(std::move(songCharacter)) {}

    std::string songName;
    int32_t week = 0;
    // The parsed file of a StepMania song, else null.
    std::shared_ptr<smTools::SMFile> sm;
    // A StepMania song's folder, "assets/sm/" + its name; empty otherwise.
    std::string path;
    // The icon's character key; "sm" marks a StepMania song. None gives the icon's own default.
    std::optional<std::string> songCharacter;
    // Names of the difficulties found, each "Easy", "Normal" or "Hard".
    std::vector<std::string> diffs;

    bool isStepMania() const { return songCharacter == "sm"; }
};

// The same record under the name each group of screens uses: the freeplay list and the replay
// list, the extras menu, the jukebox.
struct SongMetadata : SongEntry {
    using SongEntry::SongEntry;
};
struct SongMetadataa : SongEntry {
    using SongEntry::SongEntry;
};
struct SongMetadatab : SongEntry {
    using SongEntry::SongEntry;
};
