#pragma once

#include "game/shell/Event.hpp"

#include <string>
#include <vector>

namespace smTools {

// The header keys of a StepMania file that the game uses. Building one rebuilds the song clock's
// tempo segments from BPMS; every other key (stops, delays, artist, ...) plays no part.
class SMHeader {
public:
    // One "beat=tempo" entry of BPMS, as numbers (NaN where the text holds none).
    struct TempoEntry {
        double beat;
        double bpm;
    };

    // An empty header; no tempo segments are touched.
    SMHeader() = default;
    // From the header text split at ";".
    explicit SMHeader(std::vector<std::string> pieces);

    std::vector<std::string> _header;
    std::string TITLE;
    std::string MUSIC;
    std::string OFFSET; // seconds
    std::string BPMS;   // "beat=tempo,beat=tempo,..."
    // One "BPM Change" event per BPMS entry.
    std::vector<Event> changeEvents;

    // Stores a "#KEY:value" piece when KEY is one of the four above; a later piece of the same
    // key wins.
    void readHeaderLine(const std::string& piece);
    // With `buildSegments`, replaces the tempo segments and events from BPMS and gives 0;
    // without, the tempo in effect at `beat`.
    double getBPM(double beat, bool buildSegments = false);
    // The tempo of the last BPMS entry at or before `beat` (the first entry's before any).
    double tempoAt(double beat) const;

    // BPMS in list order.
    std::vector<TempoEntry> tempoEntries() const;
    // Whether every BPMS entry is a finite beat with a tempo the song clock can play; a file
    // without that cannot be timed.
    bool hasPlayableTempo() const;
    // OFFSET in seconds; text that is no finite number counts as 0.
    double offsetSeconds() const;

    // "0SM", "64SM": the entry's beat rounded half up, then "SM".
    static std::string tempoEventName(double beat);
};

} // namespace smTools
