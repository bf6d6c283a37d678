/*
 * Turns the "#KEY:value" pieces of a StepMania header into text fields, then parses the tempo list
 * into timing segments and change events. The constructor reads every piece before it builds,
 * since building needs OFFSET and BPMS together. The segments go into the global TimingStruct
 * list, so constructing a header from pieces replaces the timing of whatever was loaded before.
 * Tempo queries parse the BPMS text anew on each call.
 */
#include "game/overlays/stepmania/SMHeader.hpp"

#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cmath>

namespace str = engine::str;

namespace smTools {

namespace {

// The text from `from` up to the first of `stops` (or the end).
std::string upTo(const std::string& text, size_t from, const char* stops) {
    const size_t end = text.find_first_of(stops, from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace

SMHeader::SMHeader(std::vector<std::string> pieces) : _header(std::move(pieces)) {
    // A key that occurs twice keeps its last value.
    for (const std::string& piece : _header) {
        readHeaderLine(piece);
    }
    MUSIC = str::replace(MUSIC, " ", "_");
    getBPM(0, true);
}

void SMHeader::readHeaderLine(const std::string& piece) {
    // The key runs from the first "#" to the next "#" or ":"; the value from the first ":" to
    // the next ":". A piece without "#" (the rest after the last ";") names no key.
    const size_t hash = piece.find('#');
    if (hash == std::string::npos) {
        return;
    }
    const std::string key = upTo(piece, hash + 1, "#:");
    const size_t colon = piece.find(':');
    // A value ends at its second colon: "#TITLE:A:B" gives "A". Without a colon it is empty.
    const std::string value =
        colon == std::string::npos ? std::string() : upTo(piece, colon + 1, ":");
    if (key == "TITLE") {
        TITLE = value;
    } else if (key == "MUSIC") {
        MUSIC = value;
    } else if (key == "OFFSET") {
        OFFSET = value;
    } else if (key == "BPMS") {
        BPMS = value;
    }
}

std::vector<SMHeader::TempoEntry> SMHeader::tempoEntries() const {
    std::vector<TempoEntry> entries;
    for (const std::string& entry : str::split(BPMS, ",")) {
        const size_t eq = entry.find('=');
        // Without "=" the whole entry is read as the beat and the tempo becomes NaN, which
        // hasPlayableTempo then refuses.
        const double beat = str::parseFloat(std::string_view(entry).substr(0, eq));
        const double bpm = eq == std::string::npos
                               ? std::nan("")
                               : str::parseFloat(std::string_view(entry).substr(eq + 1));
        entries.push_back({beat, bpm});
    }
    return entries;
}

bool SMHeader::hasPlayableTempo() const {
    for (const TempoEntry& entry : tempoEntries()) {
        if (!std::isfinite(entry.beat) || !Conductor::isPlayableBpm(entry.bpm)) {
            return false;
        }
    }
    return true;
}

double SMHeader::offsetSeconds() const {
    const double offset = str::parseFloat(OFFSET);
    return std::isfinite(offset) ? offset : 0;
}

// The last entry in list order at or before the beat wins, and a beat before them all takes the
// first entry's tempo. With "0=120,16=180", beat 4 gives 120 and beat 16 gives 180. An empty list
// gives NaN.
double SMHeader::tempoAt(double beat) const {
    const std::vector<TempoEntry> entries = tempoEntries();
    double bpm = entries.empty() ? std::nan("") : entries.front().bpm;
    for (const TempoEntry& entry : entries) {
        if (entry.beat <= beat) {
            bpm = entry.bpm;
        }
    }
    return bpm;
}

// Beat 4.2 gives "4SM". Nearby changes can share a name, while the event's position keeps the
// exact beat.
std::string SMHeader::tempoEventName(double beat) {
    const double rounded = engine::math::round(beat);
    // Beyond 2^53 a double has no fraction left and no integer type is needed to print it.
    const bool whole = std::isfinite(rounded) && std::fabs(rounded) < 9007199254740992.0;
    return (whole ? std::to_string(static_cast<int64_t>(rounded)) : str::toString(rounded)) + "SM";
}

// Returns a tempo only when not building; the building path returns 0 and works through its side
// effects.
double SMHeader::getBPM(double beat, bool buildSegments) {
    if (!buildSegments) {
        return tempoAt(beat);
    }
    // A missing OFFSET is not reported.
    if (!OFFSET.empty() && !std::isfinite(str::parseFloat(OFFSET))) {
        engine::logWarn("StepMania file \"" + TITLE + "\": OFFSET \"" + OFFSET +
                        "\" is no number; the chart starts at 0");
    }
    // The sign flips: an OFFSET of -0.5 puts beat 0 at 0.5 seconds.
    const double startTime = -offsetSeconds();
    const std::vector<TempoEntry> entries = tempoEntries();
    // Clearing comes before the tempo check, so a refused file leaves no segments or events from
    // an earlier one. It also lets index k below mean the same entry in both lists.
    TimingStruct::clearTimings();
    changeEvents.clear();
    // A tempo of 0 or no number times nothing; the reader refuses such a file afterwards.
    if (!hasPlayableTempo()) {
        return 0;
    }
    auto& segments = TimingStruct::AllTimings;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto [b, t] = entries[k];
        TimingStruct::addTiming(b, t, -1, startTime);
        // A segment's end is known only when the next entry arrives, so each pass closes the one
        // before it.
        if (k > 0) {
            TimingStruct& previous = *segments[k - 1];
            TimingStruct& current = *segments[k];
            previous.endBeat = b;
            // Beats over beats per second gives seconds: 16 beats at 120 last 16 / 2 = 8, and the
            // next segment starts 8 seconds after this one.
            previous.length = (b - previous.startBeat) / (previous.bpm / 60);
            // The tempo cancels out, leaving four steps a beat: for beat 16 at 120, 8000 ms / 125
            // ms = 64.
            current.startStep = engine::math::toInt((b / (previous.bpm / 60)) * 1000 /
                                                    ((60 / previous.bpm) * 1000 * 0.25));
            current.startTime = previous.startTime + previous.length;
        }
        changeEvents.emplace_back(tempoEventName(b), b, t, "BPM Change");
    }
    return 0;
}

} // namespace smTools
