#pragma once

#include "game/shell/Event.hpp"
#include "game/shell/SectionData.hpp"

#include <optional>
#include <string>
#include <vector>

// The chart record of one song at one difficulty. Fields a chart may leave out, and whose
// absence the loader or the session acts on, are optional.
struct SongData {
    std::string song;
    std::vector<SectionData> notes;
    std::optional<std::vector<Event>> eventObjects;
    double bpm = 0.0;
    bool needsVoices = false;
    double speed = 0.0;
    std::string player1;
    std::string player2;
    std::optional<std::string> palVersion;
    std::optional<std::string> noteStyle;
    std::optional<std::string> stage;
    bool validScore = false;
    std::optional<std::string> chartVersion;
};
