#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cmath>
#include <limits>
#include <optional>

using engine::Value;

namespace smTools {

namespace {

struct ChartNote {
    double time;
    int32_t lane;
    double sustain;
    double beat;
};

// Non-finite numbers have no JSON form.
Value number(double d) {
    return std::isfinite(d) ? Value(d) : Value();
}

// A beat before the first tempo entry takes the first segment; no segment at all gives 0.
double timeOfBeat(double beat) {
    auto segment = TimingStruct::getTimingAtBeat(beat);
    if (!segment && !TimingStruct::AllTimings.empty()) {
        segment = TimingStruct::AllTimings.front();
    }
    return segment ? segment->timeAtBeat(beat) : 0;
}

// The digit a row character stands for; none for letters, spaces and "\r".
std::optional<int> rowDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return std::nullopt;
}

Value noteValue(const ChartNote& note) {
    return Value::list(
        {number(note.time), Value(note.lane), number(note.sustain), Value(0), number(note.beat)});
}

} // namespace

std::string SMFile::convertToZestrel(const std::string& saveTo) const {
    const double bpm = header.tempoAt(0);
    Value song = Value::map({{"song", header.TITLE},
                             {"notes", Value::list()},
                             {"eventObjects", Value::list()},
                             {"bpm", number(bpm)},
                             {"needsVoices", true},
                             {"speed", 1},
                             {"player1", "hero"},
                             {"player2", "pal"},
                             {"palVersion", "pal"},
                             {"noteStyle", "normal"},
                             {"stage", "stage"},
                             {"validScore", false},
                             {"chartVersion", ""}});
    if (isValid) {
        const size_t lanes = isDouble ? 8 : 4;
        std::vector<std::optional<ChartNote>> holds(lanes);
        Value sections = Value::list();
        for (size_t m = 0; m < measures.size(); ++m) {
            Value notes = Value::list();
            const SMMeasure& measure = measures[m];
            const size_t rows = measure.rowCount();
            const double rowStep = rows > 0 ? 192.0 / double(rows) : 0;
            for (size_t r = 0; r < rows; ++r) {
                // 192 divisions to a measure, 48 to a beat.
                const double beat = (double(m) * 192 + double(r) * rowStep) / 48;
                const double time = timeOfBeat(beat);
                const std::string& row = measure._measure[r];
                for (size_t c = 0; c < row.size(); ++c) {
                    const auto digit = rowDigit(row[c]);
                    const auto lane = int32_t(c);
                    if (digit == 1) {
                        notes.push(noteValue({time, lane, 0, beat}));
                    } else if ((digit == 2 || digit == 4) && c < lanes) {
                        holds[c] = ChartNote{time, lane, 0, beat};
                    } else if (digit == 3) {
                        // A tail without a head counts the head as 0.
                        const ChartNote head = c < lanes && holds[c] ? *holds[c] : ChartNote{};
                        notes.push(noteValue({head.time, lane, time - head.time, head.beat}));
                        if (c < lanes) {
                            holds[c].reset();
                        }
                    }
                }
            }
            sections.push(Value::map({{"sectionNotes", std::move(notes)},
                                      {"lengthInSteps", 16},
                                      {"typeOfSection", 0},
                                      {"mustHitSection", !isDouble},
                                      {"bpm", number(bpm)},
                                      {"changeBPM", false},
                                      {"altAnim", false},
                                      {"startTime", number(timeOfBeat(4.0 * double(m)))},
                                      {"endTime", Value()}}));
        }
        for (size_t m = 0; m + 1 < sections.size(); ++m) {
            sections.at(m).set("endTime", sections[m + 1]["startTime"]);
        }
        song.set("notes", std::move(sections));
        if (!header.changeEvents.empty()) {
            Value events = Value::list();
            for (const Event& event : header.changeEvents) {
                events.push(Value::map({{"name", event.name},
                                        {"position", number(event.position)},
                                        {"value", number(event.value)},
                                        {"type", event.type}}));
            }
            song.set("eventObjects", std::move(events));
        }
        song.set("chartVersion", Song::latestChart);
    }
    std::string text = engine::json::stringify(Value::map({{"song", std::move(song)}}), " ");
    // Replaced whole: a later run reads this file back instead of converting again, so a
    // half-written one must never be seen.
    engine::fs::saveContent(saveTo, text, true);
    return text;
}

} // namespace smTools
