#pragma once

#include "engine/scene/typed_group.hpp"
#include "game/menus/SongDiscovery.hpp"
#include "game/menus/SongMetadata.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Alphabet;
class HealthIcon;
struct SongData;
namespace engine {
class State;
}

// The song lists of the jukebox and the extras menu: a list file's songs, then the StepMania
// songs, laid out as centred bold lines with an icon beside each.
namespace extras_songs {

using ChartArray = std::vector<std::shared_ptr<SongData>>;

struct ListedEntry {
    song_discovery::ListedSong song;
    // Difficulty names found on disk, in probe order.
    std::vector<std::string> diffs;
};

// The lines of "data/<listKey>.txt". Each song's charts are loaded and stored in the freeplay
// list's chart store under its name. With `needCharts`, a song without any chart file is
// reported in an alert and left out.
std::vector<ListedEntry> readListedSongs(const std::string& listKey, bool needCharts);

// Rebuilds `songs` from the list file and the StepMania folders; the StepMania charts go to
// `stepManiaCharts` under their title, once per difficulty slot.
template <class Entry>
void buildList(const std::string& listKey, bool needCharts,
               std::vector<std::shared_ptr<Entry>>& songs,
               std::map<std::string, ChartArray>& stepManiaCharts) {
    songs.clear();
    stepManiaCharts.clear();
    for (ListedEntry& listed : readListedSongs(listKey, needCharts)) {
        auto entry =
            std::make_shared<Entry>(listed.song.name, listed.song.week, listed.song.character);
        entry->diffs = std::move(listed.diffs);
        songs.push_back(std::move(entry));
    }
    for (song_discovery::StepManiaSong& found : song_discovery::findStepManiaSongs()) {
        songs.push_back(std::make_shared<Entry>(found.title, 0, "sm", found.sm, found.path));
        stepManiaCharts[found.title] = ChartArray{found.chart, found.chart, found.chart};
    }
}

// The songs of a week, each with the next character (or the only one when there is one); a song
// past the characters' end has none.
template <class Entry>
void appendWeek(std::vector<std::shared_ptr<Entry>>& songs, const std::vector<std::string>& names,
                int32_t week, const std::vector<std::string>& characters) {
    size_t next = 0;
    for (const std::string& name : names) {
        std::optional<std::string> character;
        if (next < characters.size()) {
            character = characters[next];
        }
        songs.push_back(std::make_shared<Entry>(name, week, character));
        if (characters.size() != 1) {
            ++next;
        }
    }
}

// Line `index` of the list, added to `lines`, and its icon, added to the screen.
void addLine(engine::State& screen, size_t index, const SongEntry& song,
             engine::TypedGroup<Alphabet>& lines, std::vector<std::shared_ptr<HealthIcon>>& icons);

template <class Entry>
void addLines(engine::State& screen, const std::vector<std::shared_ptr<Entry>>& songs,
              engine::TypedGroup<Alphabet>& lines,
              std::vector<std::shared_ptr<HealthIcon>>& icons) {
    for (size_t i = 0; i < songs.size(); ++i) {
        addLine(screen, i, *songs[i], lines, icons);
    }
}

// The selection moved by `change`, wrapping at both ends; 0 for an empty list.
int32_t wrapSelection(int32_t selected, int32_t change, size_t count);
// Slots relative to the selection; the selected line is opaque, the others faded.
void restyleLines(engine::TypedGroup<Alphabet>& lines, int32_t selected);

// The best score and combo rank of a song's difficulty (stored as empty when it has none yet).
struct PersonalBest {
    int32_t score = 0;
    std::string combo;
};
PersonalBest personalBest(const SongEntry& song, int32_t difficulty);

// The last active gamepad's D-pad presses of this frame, in the order up, down, left, right:
// up and down call `select` with -1 and 1, left and right `difficulty` (when given).
void readDpad(const std::function<void(int32_t)>& select,
              const std::function<void(int32_t)>& difficulty = {});

// Whether a song offers difficulty `difficulty` (0 Easy, 1 Normal, 2 Hard).
bool offers(const SongEntry& song, int32_t difficulty);

} // namespace extras_songs
