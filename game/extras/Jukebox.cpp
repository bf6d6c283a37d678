#include "game/extras/Jukebox.hpp"

#include "game/shell/Highscore.hpp"
#include "game/shell/Song.hpp"

#include <exception>

std::shared_ptr<SongData> Jukebox::loadChart(int32_t difficulty, std::string_view folder,
                                             std::string_view songName) {
    try {
        return Song::loadFromJson(Highscore::formatSong(folder, difficulty), songName);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void Jukebox::loadDiff(int32_t difficulty, std::string_view folder, std::string_view songName,
                       std::vector<std::shared_ptr<SongData>>& charts) {
    if (auto chart = loadChart(difficulty, folder, songName)) {
        charts.push_back(std::move(chart));
    }
}
