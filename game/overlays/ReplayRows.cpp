// What the replay list shows of a replay file: its place in the order, its row and its details.
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/CoolUtil.hpp"

#include <cmath>

namespace str = engine::str;

namespace {

// Written by the replay file name rule; the last one counts, so a song named "Overtime" keeps
// its name whole.
constexpr std::string_view timeMarker = "-time";

size_t markerAt(const std::string& name) {
    return name.rfind(timeMarker);
}

} // namespace

std::optional<double> LoadReplayState::secondsInName(const std::string& name) {
    const size_t at = markerAt(name);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const double ms = str::parseFloat(std::string_view(name).substr(at + timeMarker.size()));
    if (std::isnan(ms)) {
        return std::nullopt;
    }
    return std::floor(ms / 1000);
}

int32_t LoadReplayState::sortByDate(const std::string& a, const std::string& b) {
    const auto timeA = secondsInName(a);
    const auto timeB = secondsInName(b);
    if (!timeA || !timeB) {
        // Names without a time go after those with one.
        return timeA ? -1 : timeB ? 1 : 0;
    }
    if (*timeA == *timeB) {
        return 0;
    }
    // Clamped to the Int range; far-apart infinities still order.
    return *timeB > *timeA ? std::max(1, engine::math::toInt(*timeB - *timeA))
                           : std::min(-1, engine::math::toInt(*timeB - *timeA));
}

std::string LoadReplayState::rowText(const std::string& fileName, int32_t songDiff) {
    const size_t at = markerAt(fileName);
    // Up to the "time" of the marker: "replay-Warmup-time1.tobrenReplay" gives "replay-Warmup-".
    const std::string name = at == std::string::npos ? fileName : fileName.substr(0, at + 1);
    const auto difficulty = CoolUtil::difficultyFromInt(songDiff);
    return name + " " + (difficulty ? str::toUpperCase(*difficulty) : std::string());
}

std::string LoadReplayState::detailsText(const Replay& replay) {
    const engine::Value& version = replay.replay.get("replayGameVer");
    const bool latest = version.isString() && version.asString() == Replay::version;
    return "Replay Details - \nDate Created: " + replay.replay.get("timestamp").toString() +
           "\nSong: " + replay.replay.get("songName").toString() +
           "\nReplay Version: " + version.toString() + " (" +
           (latest ? "Latest" : "OUTDATED not useable!") + ")\n";
}

std::string LoadReplayState::chartKey(const std::string& songName) {
    const std::string key = str::replace(songName, " ", "-");
    if (key == "Duel-Time" || key == "duel-time") {
        return "Dueltime";
    }
    if (key == "Metro-Nice" || key == "metro-nice") {
        return "Metro";
    }
    return key;
}
