/*
 * Turns a parsed chart tree into SongData and back. Reading goes down from the "song" record to
 * its sections and their note lists; writing builds the same nesting up again. A missing record,
 * section list or playable tempo stops the load with ChartError, while smaller gaps get a default,
 * stay an empty optional or cost one note. One ReadReport travels through the sections, so dropped
 * notes give a single warning per chart.
 */
#include "game/shell/ChartJson.hpp"

#include "engine/util/log.hpp"
#include "engine/util/math.hpp"
#include "engine/util/str.hpp"
#include "game/shell/ChartError.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/EventData.hpp"

#include <cmath>
#include <optional>
#include <string>

using engine::Value;

namespace {

// Highest slot a note entry has: the status-effect flag.
constexpr size_t noteSlots = 7;

// A number where one is needed; null, NaN, infinities, lists and maps read as missing.
std::optional<double> readNumber(const Value& v) {
    // Tested before the conversion, because the plain double from toFloat has no way to say that
    // the value was missing.
    if (v.isNull() || v.isList() || v.isMap()) {
        return std::nullopt;
    }
    const double d = v.toFloat();
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

double readNumberOr0(const Value& v) {
    return readNumber(v).value_or(0.0);
}

// Text, lists, maps and null give false, so a flag written as "true" in quotes is off.
bool readFlag(const Value& v) {
    if (v.isBool()) {
        return v.toBool();
    }
    if (v.isNumber()) {
        return v.toInt() != 0;
    }
    return false;
}

std::optional<std::string> readText(const Value& v) {
    if (v.isString()) {
        return v.asString();
    }
    if (v.isNumber() || v.isBool()) {
        return v.toString();
    }
    return std::nullopt;
}

struct ReadReport {
    size_t droppedNotes = 0;
};

// Reads a note by position: 0 time, 1 lane, 2 sustain, 3 alt flag, 4 beat, 6 status effect. An
// empty result makes readSection count the note as dropped.
std::optional<NoteEntry> readNote(const Value& v) {
    if (!v.isList()) {
        return std::nullopt;
    }
    NoteEntry note;
    // Remembers the entry's length, at most 7, so that writeNote can give back the same one:
    // [1200, 3, 0] keeps 3 and is written with three slots.
    note.slotCount = static_cast<int32_t>(std::min(v.size(), noteSlots));
    // A missing time or lane reads as 0; one that is there but unusable drops the note.
    const Value& time = v[0];
    if (!time.isNull()) {
        auto t = readNumber(time);
        if (!t) {
            return std::nullopt;
        }
        note.strumTime = *t;
    }
    const Value& lane = v[1];
    if (!lane.isNull()) {
        auto l = readNumber(lane);
        // The range is tested before the conversion to an integer, so -0.5 is refused, 7.9 passes
        // and a huge number never reaches toInt.
        if (!l || *l < 0 || *l >= 8) {
            return std::nullopt;
        }
        note.lane = engine::math::toInt(*l);
    }
    note.sustainLength = readNumberOr0(v[2]);
    note.altNote = readFlag(v[3]);
    note.beat = readNumberOr0(v[4]);
    if (v[6].isBool()) {
        note.statusEffect = v[6].toBool();
    }
    return note;
}

SectionData readSection(const Value& v, ReadReport& report) {
    SectionData section;
    const Value& notes = v["sectionNotes"];
    section.sectionNotes.reserve(notes.size());
    for (const Value& item : notes.items()) {
        if (auto note = readNote(item)) {
            section.sectionNotes.push_back(*note);
        } else {
            ++report.droppedNotes;
        }
    }
    section.lengthInSteps = readNumberOr0(v["lengthInSteps"]);
    section.typeOfSection = engine::math::toInt(readNumberOr0(v["typeOfSection"]));
    section.mustHitSection = readFlag(v["mustHitSection"]);
    // Stays optional, because a section without a tempo must not read as tempo 0;
    // Conductor::mapBPMChanges checks that it is present before comparing it.
    section.bpm = readNumber(v["bpm"]);
    section.changeBPM = readFlag(v["changeBPM"]);
    section.altAnim = readFlag(v["altAnim"]);
    section.CPUAltAnim = readFlag(v["CPUAltAnim"]);
    section.playerAltAnim = readFlag(v["playerAltAnim"]);
    section.startTime = readNumberOr0(v["startTime"]);
    section.endTime = readNumberOr0(v["endTime"]);
    return section;
}

// EventData holds what was found and toEvent fills the gaps, so an event without a name or
// position is kept, nameless and at beat 0.
Event readEvent(const Value& v) {
    EventData data;
    data.name = readText(v["name"]);
    data.position = readNumber(v["position"]);
    data.value = readNumber(v["value"]);
    data.type = readText(v["type"]);
    return data.toEvent();
}

// Non-finite numbers have no JSON form; they are written as null and read back as missing.
Value number(double d) {
    return std::isfinite(d) ? Value(d) : Value();
}

Value writeNote(const NoteEntry& note) {
    Value slots = Value::list();
    // Built at full length with each slot at its fixed index, then cut by the loop below. The null
    // at index 5 holds a place readNote does not read and keeps the status effect at index 6.
    const Value all[noteSlots] = {
        number(note.strumTime),
        Value(note.lane),
        number(note.sustainLength),
        Value(note.altNote),
        number(note.beat),
        Value(),
        note.statusEffect ? Value(*note.statusEffect) : Value(),
    };
    // Clamped because it bounds the array access below: a slotCount of -1 writes an empty list and
    // 9 writes seven slots.
    const auto count = static_cast<size_t>(std::clamp<int32_t>(note.slotCount, 0, noteSlots));
    for (size_t i = 0; i < count; ++i) {
        slots.push(all[i]);
    }
    return slots;
}

Value writeSection(const SectionData& section) {
    Value notes = Value::list();
    for (const NoteEntry& note : section.sectionNotes) {
        notes.push(writeNote(note));
    }
    Value v = Value::map();
    v.set("sectionNotes", std::move(notes));
    v.set("lengthInSteps", number(section.lengthInSteps));
    v.set("typeOfSection", Value(section.typeOfSection));
    v.set("mustHitSection", section.mustHitSection);
    if (section.bpm) {
        v.set("bpm", number(*section.bpm));
    }
    v.set("changeBPM", section.changeBPM);
    v.set("altAnim", section.altAnim);
    v.set("CPUAltAnim", section.CPUAltAnim);
    v.set("playerAltAnim", section.playerAltAnim);
    return v;
}

// Leaves the key out for absent text instead of writing null or an empty text, so the field reads
// back as absent.
void setIfPresent(Value& v, std::string_view key, const std::optional<std::string>& text) {
    if (text) {
        v.set(key, *text);
    }
}

} // namespace

ChartFile ChartJson::readChartFile(const Value& root) {
    const Value& record = root["song"];
    if (!record.isMap()) {
        throw ChartError("the chart has no \"song\" record");
    }
    return ChartFile{readSong(record)};
}

SongData ChartJson::readSong(const Value& record) {
    const Value& sections = record["notes"];
    // An empty list passes, so a chart with no sections still loads if its tempo is playable.
    if (!sections.isList()) {
        throw ChartError("the chart has no \"notes\" list");
    }
    SongData song;
    song.song = readText(record["song"]).value_or("");
    song.bpm = readNumberOr0(record["bpm"]);
    // A missing or unreadable tempo arrives here as 0 and is refused like a negative or too large
    // one. The message quotes the raw field, not the 0 it became.
    if (!Conductor::isPlayableBpm(song.bpm)) {
        throw ChartError("the chart has no playable tempo (bpm " + record["bpm"].toString() + ")");
    }

    ReadReport report;
    song.notes.reserve(sections.size());
    for (const Value& section : sections.items()) {
        song.notes.push_back(readSection(section, report));
    }
    if (report.droppedNotes > 0) {
        engine::logWarn("Chart \"" + song.song + "\": " + std::to_string(report.droppedNotes) +
                        " notes without a usable time or lane were left out");
    }

    const Value& events = record["eventObjects"];
    // Without the list eventObjects stays unset, while an empty list sets an empty vector.
    // writeSong keeps the difference: it omits the key for the first and writes an empty list for
    // the second.
    if (events.isList()) {
        std::vector<Event> list;
        list.reserve(events.size());
        for (const Value& item : events.items()) {
            list.push_back(readEvent(item));
        }
        song.eventObjects = std::move(list);
    }

    song.needsVoices = readFlag(record["needsVoices"]);
    song.speed = readNumberOr0(record["speed"]);
    song.player1 = readText(record["player1"]).value_or("");
    song.player2 = readText(record["player2"]).value_or("");
    song.palVersion = readText(record["palVersion"]);
    song.noteStyle = readText(record["noteStyle"]);
    song.stage = readText(record["stage"]);
    song.validScore = readFlag(record["validScore"]);
    song.chartVersion = readText(record["chartVersion"]);
    return song;
}

Value ChartJson::writeChartFile(const ChartFile& chart) {
    return Value::map({{"song", writeSong(chart.song)}});
}

// Does not check the tempo: a SongData with bpm 0 is written as it is, and readSong then refuses
// the result.
Value ChartJson::writeSong(const SongData& song) {
    Value sections = Value::list();
    for (const SectionData& section : song.notes) {
        sections.push(writeSection(section));
    }
    Value v = Value::map();
    v.set("song", song.song);
    v.set("notes", std::move(sections));
    if (song.eventObjects) {
        Value events = Value::list();
        for (const Event& event : *song.eventObjects) {
            events.push(Value::map({{"name", event.name},
                                    {"position", number(event.position)},
                                    {"value", number(event.value)},
                                    {"type", event.type}}));
        }
        v.set("eventObjects", std::move(events));
    }
    v.set("bpm", number(song.bpm));
    v.set("needsVoices", song.needsVoices);
    v.set("speed", number(song.speed));
    v.set("player1", song.player1);
    v.set("player2", song.player2);
    setIfPresent(v, "palVersion", song.palVersion);
    setIfPresent(v, "noteStyle", song.noteStyle);
    setIfPresent(v, "stage", song.stage);
    v.set("validScore", song.validScore);
    setIfPresent(v, "chartVersion", song.chartVersion);
    return v;
}
