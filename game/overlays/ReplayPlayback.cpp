// Starting the playback of the highlighted replay. A replay file names its chart and, for a
// StepMania song, the folder and file to read: both are accepted only where the game itself
// would have put them, and nothing of the session's state changes until every part has loaded.
#include "engine/scene/g.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/menus/GameFiles.hpp"
#include "game/menus/LoadingState.hpp"
#include "game/menus/WindowAlert.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"

#include <algorithm>
#include <exception>
#include <variant>

namespace str = engine::str;

namespace {

constexpr std::string_view stepManiaRoot = "assets/sm";
constexpr std::string_view convertedChart = "converted.json";

const char* const missingStepManiaFile = "The SM file in this replay does not exist!";
const char* const missingChart = "Failed to load the song! Does the JSON exist?";

// The song folder ("assets/sm/<entry>/") of a StepMania replay's chart path, which must be
// "assets/sm/<entry>/converted.json" for a folder that is there; none otherwise.
std::optional<std::string> stepManiaFolder(const std::string& chartPath) {
    const auto normalised = engine::fs::normaliseRelative(chartPath);
    if (!normalised) {
        return std::nullopt;
    }
    const auto parts = engine::fs::pathComponents(*normalised);
    if (parts.size() != 4 || parts[0] != "assets" || parts[1] != "sm" ||
        parts[3] != convertedChart) {
        return std::nullopt;
    }
    const std::string entry(parts[2]);
    std::vector<std::string> entries;
    try {
        entries = engine::fs::readDirectory(gameFile(stepManiaRoot));
    } catch (const engine::fs::Error&) {
        return std::nullopt;
    }
    const std::string root = gameFile(stepManiaRoot);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end() ||
        !engine::fs::isDirectory(gameFile(std::string(stepManiaRoot) + "/" + entry)) ||
        !engine::fs::resolveInside(root, entry)) {
        return std::nullopt;
    }
    return std::string(stepManiaRoot) + "/" + entry + "/";
}

// What a playback needs, gathered before any of it is handed to the session.
struct Playback {
    std::shared_ptr<SongData> chart;
    bool isSM = false;
    std::string pathToSm;
    std::shared_ptr<smTools::SMFile> sm;
};

// Why a replay cannot be played back; an empty message refuses silently.
struct Refusal {
    std::string message;
    std::string title;
};

std::variant<Playback, Refusal> stepManiaPlayback(const std::string& songName,
                                                  const std::string& chartPath) {
    const auto folder = stepManiaFolder(chartPath);
    if (!folder) {
        engine::logWarn("Replay refused: its chart path \"" + engine::fs::printablePath(chartPath) +
                        "\" is no StepMania song of this game");
        return Refusal{missingStepManiaFile, "SM Replays"};
    }
    Playback playback;
    playback.isSM = true;
    playback.pathToSm = *folder;

    std::string chartText;
    try {
        chartText = engine::fs::getContent(gameFile(*folder + std::string(convertedChart)));
    } catch (const std::exception& e) {
        engine::logWarn(std::string("Replay refused: ") + e.what());
        return Refusal{missingChart, "Replays"};
    }

    const std::string smName = str::replace(songName, " ", "_");
    const std::string smPath = playback.pathToSm + "/" + smName + ".sm";
    const Refusal unreadable{"Make sure that the SM file is called " + smPath +
                                 "!\nAs I couldn't read it.",
                             "SM Replays"};
    // The song name comes from the file too: it may only name a file in that folder.
    if (!file_names::isPlain(smName + ".sm")) {
        return unreadable;
    }
    try {
        playback.sm = smTools::SMFile::loadFile(gameFile(smPath));
    } catch (const std::exception& e) {
        engine::logWarn(std::string("Replay refused: ") + e.what());
        return unreadable;
    }
    try {
        playback.chart = Song::loadFromJsonRAW(chartText);
    } catch (const std::exception& e) {
        engine::logWarn(std::string("Replay refused: ") + e.what());
        return Refusal{missingChart, "Replays"};
    }
    return playback;
}

std::variant<Playback, Refusal> chartPlayback(const std::string& songName, int32_t songDiff) {
    Playback playback;
    try {
        playback.chart = Song::loadFromJson(
            Highscore::formatSong(LoadReplayState::chartKey(songName), songDiff), songName);
    } catch (const std::exception& e) {
        engine::logWarn(std::string("Replay refused: ") + e.what());
        return Refusal{missingChart, "Replays"};
    }
    return playback;
}

bool refuse(const Refusal& refusal) {
    if (!refusal.message.empty()) {
        windowAlert(refusal.message, refusal.title);
    }
    // A refused replay must not turn the next song started anywhere into a playback.
    PlayState::endReplayPlayback();
    return false;
}

} // namespace

bool LoadReplayState::loadHighlightedReplay() {
    if (curSelected < 0 || curSelected >= int32_t(actualNames.size())) {
        return false;
    }
    PlayState::rep = Replay::LoadReplay(actualNames[size_t(curSelected)]);
    PlayState::loadRep = true;
    const ReplayData& record = PlayState::rep->replay;

    const engine::Value& version = record.get("replayGameVer");
    if (!version.isString() || version.asString() != Replay::version) {
        return refuse({});
    }
    const std::string songName = record.get("songName").asString();
    const int32_t songDiff = record.get("songDiff").toInt();
    const bool isSM = record.get("sm").toBool();

    auto outcome = isSM ? stepManiaPlayback(songName, record.get("chartPath").asString())
                        : chartPlayback(songName, songDiff);
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        return refuse(*refusal);
    }
    Playback& playback = std::get<Playback>(outcome);
    PlayState::isSM = playback.isSM;
    if (playback.isSM) {
        PlayState::pathToSm = playback.pathToSm;
        PlayState::sm = playback.sm;
    }
    PlayState::SONG = playback.chart;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = songDiff;
    PlayState::storyWeek = getWeekNumbFromSong(songName);
    engine::G::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
    return true;
}
