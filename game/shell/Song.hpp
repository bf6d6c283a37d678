#pragma once

#include "game/shell/ChartError.hpp"
#include "game/shell/SongData.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Finding, repairing, parsing and converting chart files. Every load either gives a chart or
// raises ChartError; none converts by itself.
class Song {
public:
    Song() = delete;

    // Format version stamped on converted charts.
    static const std::string latestChart;

    // Reads a text asset by its path below the assets root ("data/warmup/warmup-hard.json");
    // nullopt when there is no such asset. Tests may point it elsewhere.
    using TextReader = std::function<std::optional<std::string>(const std::string& path)>;
    static TextReader readChartText;
    // The default: the path looked up as a text asset with no library given (the current
    // level's library, then "shared", then the default library).
    static std::optional<std::string> readThroughAssets(const std::string& path);

    // The song's folder, the one its audio is found in (Paths::songFolder).
    static std::string songFolder(std::string_view songName);
    // "data/<folder>/<lower-cased file name>.json".
    static std::string chartPath(std::string_view fileName, std::string_view folderName);

    static std::shared_ptr<SongData> loadFromJson(std::string_view fileName,
                                                  std::string_view folderName);
    static std::shared_ptr<SongData> loadFromJsonRAW(std::string_view rawJson);
    static std::shared_ptr<SongData> parseJSONText(std::string_view text);

    // Drops whatever follows the last "}"; a text without one cannot be a chart.
    static std::string_view repairText(std::string_view text);

    // Normalises a parsed chart in place (events as objects, defaults, tempo segments, section
    // tempo events, beats for notes of the older format, version stamp) and returns it.
    static SongData& conversionChecks(SongData& song);
    static std::shared_ptr<SongData> conversionChecks(std::shared_ptr<SongData> song);
};
