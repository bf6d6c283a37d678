#pragma once

#include "engine/util/value.hpp"
#include "game/shell/ChartFile.hpp"

// The JSON form of a chart. Fields are looked up by name and read leniently: a missing or
// unreadable number is 0, a flag is true for true or a number whose integer part is not 0, and a
// note that cannot be placed (no usable time, a lane outside 0-7) is left out with a warning.
class ChartJson {
public:
    ChartJson() = delete;

    // Raises ChartError when there is no "song" record, no "notes" list or no playable tempo.
    static ChartFile readChartFile(const engine::Value& root);
    static SongData readSong(const engine::Value& record);

    static engine::Value writeChartFile(const ChartFile& chart);
    static engine::Value writeSong(const SongData& song);
};
