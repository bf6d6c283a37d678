// The game's chart from a read StepMania file: one section per measure, taps and holds timed by
// the tempo segments the file's header built, the tempo list as "BPM Change" events.
#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingIndex.hpp"
#include "game/shell/TimingStruct.hpp"

#include <cmath>
#include <filesystem>
#include <optional>

using engine::Value;

namespace smTools {

namespace {

struct ChartNote {
    double time = 0;
    int32_t lane = 0;
    double sustain = 0;
    double beat = 0;
};

// Non-finite numbers have no JSON form.
Value number(double d) {
    return std::isfinite(d) ? Value(d) : Value();
}

// In ms. A beat before the first tempo entry is timed by the first segment. Bisects, so that
// a file with many tempo changes and many rows stays linear in its rows.
double timeOfBeat(const TimingIndex& timings, double beat) {
    const TimingStruct* segment = timings.atBeat(beat);
    if (!segment && !TimingStruct::AllTimings.empty()) {
        segment = TimingStruct::AllTimings.front().get();
    }
    return segment ? segment->timeAtBeat(beat) : 0;
}

Value noteValue(const ChartNote& note) {
    return Value::list(
        {number(note.time), Value(note.lane), number(note.sustain), Value(0), number(note.beat)});
}

// Mines, lifts, fakes, "0", "\r" and anything else that is no tap, head or tail are left out.
enum class RowMark { None, Tap, HoldHead, HoldTail };

RowMark markOf(char c) {
    switch (c) {
    case '1':
        return RowMark::Tap;
    case '2': // hold head
    case '4': // roll head: played as a hold
        return RowMark::HoldHead;
    case '3':
        return RowMark::HoldTail;
    default:
        return RowMark::None;
    }
}

class Converter {
public:
    explicit Converter(const SMFile& file)
        : file_(file), holds_(file.isDouble ? 8 : 4), bpm_(file.header.tempoAt(0)) {}

    Value sections() {
        Value sections = Value::list();
        for (size_t m = 0; m < file_.measures.size(); ++m) {
            sections.push(section(m));
        }
        for (size_t m = 0; m + 1 < sections.size(); ++m) {
            sections.at(m).set("endTime", sections[m + 1]["startTime"]);
        }
        return sections;
    }

    double bpm() const { return bpm_; }

private:
    Value section(size_t m) {
        Value notes = Value::list();
        const SMMeasure& measure = file_.measures[m];
        const size_t rows = measure.rowCount();
        // 192 divisions to a measure and 48 to a beat, whatever the measure's row count.
        const double rowStep = rows > 0 ? 192.0 / double(rows) : 0;
        for (size_t r = 0; r < rows; ++r) {
            const double beat = (double(m) * 192 + double(r) * rowStep) / 48;
            const double time = timeOfBeat(timings_, beat);
            const std::string& row = measure._measure[r];
            for (size_t c = 0; c < row.size(); ++c) {
                addMark(notes, markOf(row[c]), c, time, beat);
            }
        }
        const double start = timeOfBeat(timings_, 4.0 * double(m));
        return Value::map({{"sectionNotes", std::move(notes)},
                           {"lengthInSteps", 16},
                           {"typeOfSection", 0},
                           {"mustHitSection", !file_.isDouble},
                           {"bpm", number(bpm_)},
                           {"changeBPM", false},
                           {"altAnim", false},
                           {"startTime", number(start)},
                           {"endTime", Value()}});
    }

    // A head or tail beyond the chart's hold slots has no slot to pair with and is left out;
    // a tap there keeps its column as lane.
    void addMark(Value& notes, RowMark mark, size_t column, double time, double beat) {
        const auto lane = static_cast<int32_t>(column);
        const bool hasSlot = column < holds_.size();
        switch (mark) {
        case RowMark::Tap:
            notes.push(noteValue({time, lane, 0, beat}));
            break;
        case RowMark::HoldHead:
            if (hasSlot) {
                holds_[column] = ChartNote{time, lane, 0, beat};
            }
            break;
        case RowMark::HoldTail:
            if (hasSlot) {
                // A tail without its head takes the head as time 0 at beat 0.
                const ChartNote head = holds_[column].value_or(ChartNote{});
                notes.push(noteValue({head.time, lane, time - head.time, head.beat}));
                holds_[column].reset();
            }
            break;
        case RowMark::None:
            break;
        }
    }

    const SMFile& file_;
    const TimingIndex timings_;
    std::vector<std::optional<ChartNote>> holds_;
    double bpm_;
};

Value eventList(const std::vector<Event>& events) {
    Value list = Value::list();
    for (const Event& event : events) {
        list.push(Value::map({{"name", event.name},
                              {"position", number(event.position)},
                              {"value", number(event.value)},
                              {"type", event.type}}));
    }
    return list;
}

} // namespace

std::string SMFile::chartText() const {
    // A tempo list out of order can only be walked for every row; as for a chart, such a list
    // is cut short first.
    TimingIndex::limitDisorder();
    Converter converter(*this);
    Value song = Value::map({{"song", header.TITLE},
                             {"notes", Value::list()},
                             {"eventObjects", Value::list()},
                             {"bpm", number(converter.bpm())},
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
        song.set("notes", converter.sections());
        if (!header.changeEvents.empty()) {
            song.set("eventObjects", eventList(header.changeEvents));
        }
        song.set("chartVersion", Song::latestChart);
    }
    return engine::json::stringify(Value::map({{"song", std::move(song)}}), " ");
}

std::string SMFile::convertToZestrel(const std::string& saveTo,
                                     const std::optional<std::string>& root) const {
    std::string text = chartText();
    // Replaced whole: a later run reads this file back instead of converting again, so a
    // half-written one must never be seen.
    engine::fs::saveContentInside(
        root ? *root : std::filesystem::path(saveTo).parent_path().string(), saveTo, text, true);
    return text;
}

} // namespace smTools
