/*
 * Finds the songs and charts that can be offered: it parses song list lines, probes the data
 * folder for difficulty files, and turns StepMania folders into songs. findStepManiaSongs() walks
 * the root, readStepManiaFolder() goes through one folder's files and readStepManiaFile() converts
 * a single .sm file. Failures stay local, so an unreadable song folder or file is reported and the
 * search goes on.
 */
#include "game/menus/SongDiscovery.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/Song.hpp"

#include <algorithm>
#include <exception>

namespace str = engine::str;

namespace song_discovery {
namespace {

constexpr std::string_view stepManiaRoot = "assets/sm/";

// The difficulties in the order their files are probed, with the file suffix of each.
struct Probe {
    const char* name;
    const char* suffix;
};
// This order is also the order of the result: a song with a normal and a hard chart yields Hard,
// then Normal.
constexpr Probe probes[] = {{"Hard", "-hard.json"}, {"Easy", "-easy.json"}, {"Normal", ".json"}};

std::optional<StepManiaSong> readStepManiaFile(const std::string& folder,
                                               const std::string& fileName) {
    const std::string folderPath = std::string(stepManiaRoot) + folder;
    std::string name = fileName;
    // Spaces are replaced before the extension is looked at, so other files in the folder are
    // renamed too: my song.ogg becomes my_song.ogg.
    if (name.find(' ') != std::string::npos) {
        const std::string renamed = str::replace(name, " ", "_");
        const std::string from = gameFile(folderPath + "/" + name);
        const std::string to = gameFile(folderPath + "/" + renamed);
        // Renaming over an existing file would lose it: the file keeps its own name then.
        if (engine::fs::exists(to)) {
            engine::logWarn("\"" + from + "\" keeps its name: \"" + renamed + "\" exists already");
        } else {
            engine::fs::renameInside(gameFile(""), from, to);
            name = renamed;
        }
    }
    if (!name.ends_with(".sm")) {
        return std::nullopt;
    }
    const std::string converted = gameFile(folderPath + "/converted.json");
    // Has to be asked before convertToZestrel(), which receives the same path. A file that was
    // there beforehand supplies the chart; otherwise the text returned by the conversion does.
    const bool convertedBefore = engine::fs::exists(converted);
    auto file = smTools::SMFile::loadFile(gameFile(folderPath + "/" + name));
    const std::string text = file->convertToZestrel(converted, gameFile(""));
    auto chart = Song::loadFromJsonRAW(convertedBefore ? engine::fs::getContent(converted) : text);
    return StepManiaSong{file->header.TITLE, file, folderPath, chart};
}

void readStepManiaFolder(const std::string& folder, std::vector<StepManiaSong>& found) {
    std::vector<std::string> files;
    try {
        // The names are listed up front, so renaming files during the loop below doesn't disturb
        // the iteration.
        files = engine::fs::readDirectory(gameFile(std::string(stepManiaRoot) + folder));
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("StepMania folder skipped: ") + e.what());
        return;
    }
    for (const std::string& file : files) {
        // One file that cannot be read or converted costs only its own song.
        try {
            if (auto song = readStepManiaFile(folder, file)) {
                found.push_back(std::move(*song));
            }
        } catch (const std::exception& e) {
            windowAlert(std::string("Failure to load file.\n") + e.what(), "SM File loading");
        }
    }
}

} // namespace

// Expects name:character:week, so sunrise:rival:2 gives week 2. A missing or non-numeric week
// becomes 0, and a missing character keeps the default of ListedSong.
ListedSong parseListLine(const std::string& line) {
    const std::vector<std::string> fields = str::split(line, ":");
    ListedSong song;
    song.name = fields.empty() ? std::string() : fields[0];
    song.week = fields.size() > 2 ? str::parseInt(fields[2]).value_or(0) : 0;
    if (fields.size() > 1) {
        song.character = fields[1];
    }
    return song;
}

std::vector<std::string> findDifficulties(std::string_view chartFolder) {
    // Names come from a data file: the probes stay inside "assets/data/".
    const std::string onDisk = file_names::plain(std::string(chartFolder));
    std::vector<std::string> names;
    for (const Probe& probe : probes) {
        // The folder name is repeated in the file name: for sunrise the hard chart is
        // sunrise/sunrise-hard.json under assets/data.
        if (engine::fs::exists(gameFile("assets/data/" + onDisk + "/" + onDisk + probe.suffix))) {
            names.emplace_back(probe.name);
        }
    }
    return names;
}

bool hasDifficulty(const std::vector<std::string>& names, int32_t difficulty) {
    // A number without a difficulty name yields no value, and the answer is then false.
    const auto name = CoolUtil::difficultyFromInt(difficulty);
    return name && std::find(names.begin(), names.end(), *name) != names.end();
}

std::vector<StepManiaSong> findStepManiaSongs() {
    std::vector<StepManiaSong> found;
    std::vector<std::string> folders;
    try {
        folders = engine::fs::readDirectory(gameFile(stepManiaRoot));
    } catch (const engine::fs::Error& e) {
        engine::logWarn(std::string("No StepMania songs: ") + e.what());
        return found;
    }
    for (const std::string& folder : folders) {
        // Loose files beside the song folders are passed over.
        if (engine::fs::isDirectory(gameFile(std::string(stepManiaRoot) + folder))) {
            readStepManiaFolder(folder, found);
        }
    }
    return found;
}

} // namespace song_discovery
