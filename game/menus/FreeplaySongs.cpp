// Finding the freeplay songs: the song list file with the charts found per difficulty, then the
// StepMania folders, each converted to a chart on the way.
#include "engine/save/save.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/extras/Jukebox.hpp"
#include "game/menus/FreeplayState.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <exception>

namespace str = engine::str;

namespace {

constexpr std::string_view stepManiaRoot = "assets/sm/";

// The difficulties in the order their files are probed, with the file suffix of each.
struct Probe {
    const char* name;
    const char* suffix;
};
constexpr Probe probes[] = {{"Hard", "-hard.json"}, {"Easy", "-easy.json"}, {"Normal", ".json"}};

bool hasName(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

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
    songData.clear();
    songs.clear();
    addListedSongs();
    addStepManiaSongs();
}

void FreeplayState::addListedSongs() {
    const auto lines =
        CoolUtil::coolTextFile(Paths::getPath("data/" + thingy + ".txt", engine::AssetType::Text));
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = str::split(line, ":");
        const std::string name = fields.empty() ? std::string() : fields[0];
        const int32_t week = fields.size() > 2 ? str::parseInt(fields[2]).value_or(0) : 0;
        std::optional<std::string> character;
        if (fields.size() > 1) {
            character = fields[1];
        }
        auto song = std::make_shared<SongMetadata>(name, week, character);

        const std::string folder = chartFolderName(name);
        // Names come from a data file: the probes stay inside "assets/data/".
        const std::string onDisk = file_names::plain(folder);
        std::vector<std::string> names;
        for (const Probe& probe : probes) {
            if (engine::fs::exists(
                    gameFile("assets/data/" + onDisk + "/" + onDisk + probe.suffix))) {
                names.emplace_back(probe.name);
            }
        }
        if (names.empty()) {
            windowAlert("No difficulties found for chart, skipping.", name + " Chart");
            continue;
        }
        ChartList charts;
        for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
            if (hasName(names, *CoolUtil::difficultyFromInt(difficulty))) {
                loadDiff(difficulty, folder, name, charts);
            }
        }
        song->diffs = std::move(names);
        songData[name] = charts;
        songs.push_back(std::move(song));
    }
}

void FreeplayState::addStepManiaSongs() {
    std::vector<std::string> folders;
    try {
        folders = engine::fs::readDirectory(gameFile(stepManiaRoot));
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("No StepMania songs: ") + e.what());
        return;
    }
    for (const std::string& folder : folders) {
        if (engine::fs::isDirectory(gameFile(std::string(stepManiaRoot) + folder))) {
            addStepManiaFolder(folder);
        }
    }
}

void FreeplayState::addStepManiaFolder(const std::string& folder) {
    std::vector<std::string> files;
    try {
        files = engine::fs::readDirectory(gameFile(std::string(stepManiaRoot) + folder));
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("StepMania folder skipped: ") + e.what());
        return;
    }
    for (const std::string& file : files) {
        // One file that cannot be read or converted costs only its own song.
        try {
            addStepManiaFile(folder, file);
        } catch (const std::exception& e) {
            windowAlert(std::string("Failure to load file.\n") + e.what(), "SM File loading");
        }
    }
}

void FreeplayState::addStepManiaFile(const std::string& folder, const std::string& fileName) {
    const std::string folderPath = std::string(stepManiaRoot) + folder;
    std::string name = fileName;
    if (name.find(' ') != std::string::npos) {
        const std::string renamed = str::replace(name, " ", "_");
        const std::string from = gameFile(folderPath + "/" + name);
        const std::string to = gameFile(folderPath + "/" + renamed);
        // Renaming over an existing file would lose it: the file keeps its own name then.
        if (engine::fs::exists(to)) {
            engine::logWarn("\"" + from + "\" keeps its name: \"" + renamed + "\" exists already");
        } else {
            engine::fs::rename(from, to);
            name = renamed;
        }
    }
    if (!name.ends_with(".sm")) {
        return;
    }
    const std::string converted = gameFile(folderPath + "/converted.json");
    const bool convertedBefore = engine::fs::exists(converted);
    auto file = smTools::SMFile::loadFile(gameFile(folderPath + "/" + name));
    const std::string text = file->convertToZestrel(converted);
    const std::string title = file->header.TITLE;
    auto chart = Song::loadFromJsonRAW(convertedBefore ? engine::fs::getContent(converted) : text);
    songs.push_back(std::make_shared<SongMetadata>(title, 0, "sm", file, folderPath));
    songData[title] = ChartList{chart, chart, chart};
}
