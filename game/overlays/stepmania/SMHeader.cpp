#include "game/overlays/stepmania/SMHeader.hpp"

#include "engine/util/str.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cmath>
#include <optional>

namespace str = engine::str;

namespace smTools {

namespace {

// The text between `open` and the next `close` (or the end); none when `open` is missing.
std::optional<std::string> between(const std::string& text, char open, char close) {
    const size_t start = text.find(open);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const size_t end = text.find(close, start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

struct TempoEntry {
    double beat;
    double bpm;
};

std::vector<TempoEntry> tempoEntries(const std::string& bpms) {
    std::vector<TempoEntry> entries;
    for (const std::string& entry : str::split(bpms, ",")) {
        const size_t eq = entry.find('=');
        const double beat = str::parseFloat(entry.substr(0, eq));
        const double bpm =
            eq == std::string::npos ? std::nan("") : str::parseFloat(entry.substr(eq + 1));
        entries.push_back({beat, bpm});
    }
    return entries;
}

} // namespace

SMHeader::SMHeader(std::vector<std::string> pieces) : _header(std::move(pieces)) {
    for (const std::string& piece : _header) {
        readHeaderLine(piece);
    }
    MUSIC = str::replace(MUSIC, " ", "_");
    getBPM(0, true);
}

void SMHeader::readHeaderLine(const std::string& piece) {
    // "#KEY:value": the key runs from the first "#" to the next ":", the value from the first
    // ":" to the next ":" or ";". A piece without both has nothing to store.
    auto key = between(piece, '#', ':');
    const size_t colon = piece.find(':');
    if (!key || colon == std::string::npos || piece.find('#') > colon) {
        return;
    }
    std::string value = piece.substr(colon + 1);
    value = value.substr(0, value.find(':'));
    value = value.substr(0, value.find(';'));
    if (*key == "TITLE") {
        TITLE = value;
    } else if (*key == "MUSIC") {
        MUSIC = value;
    } else if (*key == "OFFSET") {
        OFFSET = value;
    } else if (*key == "BPMS") {
        BPMS = value;
    }
}

double SMHeader::tempoAt(double beat) const {
    const std::vector<TempoEntry> entries = tempoEntries(BPMS);
    double bpm = entries.empty() ? std::nan("") : entries.front().bpm;
    for (const TempoEntry& entry : entries) {
        if (entry.beat <= beat) {
            bpm = entry.bpm;
        }
    }
    return bpm;
}

double SMHeader::getBPM(double beat, bool buildSegments) {
    if (!buildSegments) {
        return tempoAt(beat);
    }
    const std::vector<TempoEntry> entries = tempoEntries(BPMS);
    TimingStruct::clearTimings();
    changeEvents.clear();
    const double offset = str::parseFloat(OFFSET);
    auto& segments = TimingStruct::AllTimings;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto [b, t] = entries[k];
        TimingStruct::addTiming(b, t, -1, -offset);
        if (k > 0) {
            TimingStruct& previous = *segments[k - 1];
            TimingStruct& current = *segments[k];
            previous.endBeat = b;
            previous.length = (b - previous.startBeat) / (previous.bpm / 60);
            const double step =
                (b / (previous.bpm / 60)) * 1000 / ((60 / previous.bpm) * 1000 * 0.25);
            current.startStep = std::isfinite(step) ? int32_t(std::trunc(step)) : 0;
            current.startTime = previous.startTime + previous.length;
        }
        const double rounded = std::floor(b + 0.5);
        const std::string name =
            (std::isfinite(rounded) ? std::to_string(int64_t(rounded)) : "NaN") + "SM";
        changeEvents.emplace_back(name, b, t, "BPM Change");
    }
    return 0;
}

} // namespace smTools
