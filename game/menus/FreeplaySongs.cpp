// Finding the freeplay songs: the song list file with the charts found per difficulty, then the
// StepMania folders, each converted to a chart on the way.
#include "engine/save/save.hpp"
#include "engine/util/str.hpp"
#include "game/extras/Jukebox.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/SongDiscovery.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"

namespace str = engine::str;

// Spaces are replaced first, so the two special cases are compared in their hyphenated form: "Duel
// Time" becomes "Duel-Time" and then "Dueltime". scoreName() returns the same result as the key of
// the bests, so a change here also moves where scores are looked up.
std::string FreeplayState::chartFolderName(std::string_view songName) {
    std::string folder = str::replace(songName, " ", "-");
    if (folder == "Duel-Time") {
        return "Dueltime";
    }
    if (folder == "Metro-Nice") {
        return "Metro";
    }
    return folder;
}

void FreeplayState::loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                             ChartList& charts) {
    if (difficulty < 0 || difficulty >= int32_t(charts.size())) {
        return;
    }
    charts[size_t(difficulty)] = Jukebox::loadChart(difficulty, folder, songName);
}

void FreeplayState::buildSongList() {
    thingy = engine::G::save().data().get("seenjester").toBool() ? "freeplaySonglist"
                                                                 : "freeplaySonglist2";
    // Both containers are static and still hold the previous visit's songs; without clearing them,
    // each visit would add its rows after the old ones.
    songData.clear();
    songs.clear();
    addListedSongs();
    addStepManiaSongs();
}

void FreeplayState::addListedSongs() {
    const auto lines =
        CoolUtil::coolTextFile(Paths::getPath("data/" + thingy + ".txt", engine::AssetType::Text));
    for (const std::string& line : lines) {
        auto listed = song_discovery::parseListLine(line);
        const std::string folder = chartFolderName(listed.name);
        std::vector<std::string> names = song_discovery::findDifficulties(folder);
        // A listed song without charts is dropped before it reaches songs or songData, so it gets
        // neither a row nor a chart entry.
        if (names.empty()) {
            windowAlert("No difficulties found for chart, skipping.", listed.name + " Chart");
            continue;
        }
        auto song = std::make_shared<SongMetadata>(listed.name, listed.week, listed.character);
        // The slots start null, and a difficulty that was not found stays null; startSong() does
        // nothing on such a slot.
        ChartList charts;
        for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
            if (song_discovery::hasDifficulty(names, difficulty)) {
                loadDiff(difficulty, folder, listed.name, charts);
            }
        }
        song->diffs = std::move(names);
        songData[listed.name] = charts;
        songs.push_back(std::move(song));
    }
}

void FreeplayState::addStepManiaSongs() {
    for (auto& found : song_discovery::findStepManiaSongs()) {
        songs.push_back(std::make_shared<SongMetadata>(found.title, 0, "sm", found.sm, found.path));
        // The one converted chart fills all three slots by shared pointer, so whichever difficulty
        // from 0 to 2 was left selected finds the same chart.
        songData[found.title] = ChartList{found.chart, found.chart, found.chart};
    }
}
