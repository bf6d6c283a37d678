#pragma once

#include "game/shell/SongData.hpp"

// The top level of a chart file: its one field read is "song".
struct ChartFile {
    SongData song;
};
