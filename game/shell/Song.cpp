/*
 * Loads charts and brings older ones up to the current form. Loading reads the text, cuts it after
 * its last brace, parses it and sets a few flags; each failure reaches the caller as a ChartError.
 * conversionChecks is a separate step on a loaded song: it fills absent fields, rebuilds the
 * shared TimingStruct segments from the song's events, then walks the sections to add tempo events
 * and give notes their beats. The segments must exist before that walk, since both section
 * positions and note times are looked up in them.
 */
#include "game/shell/Song.hpp"

#include "engine/assets/assets.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"
#include "game/shell/ChartJson.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/TimingIndex.hpp"
#include "game/shell/TimingStruct.hpp"

namespace str = engine::str;

const std::string Song::latestChart = "VX1";

namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// A missing file and an unreadable one both give no text, so loadFromJson reports either as not
// found; only the log tells them apart.
std::optional<std::string> Song::readThroughAssets(const std::string& path) {
    // The level's library, then "shared", then the default one; the asset layer refuses ids
    // that would leave their library. Read from disk each time: charts are not kept for the run.
    const std::optional<std::string> disk =
        engine::Assets::getPath(Paths::getPath(path, engine::AssetType::Text));
    if (!disk) {
        return std::nullopt;
    }
    try {
        std::string text = engine::fs::getContent(*disk);
        // rfind from position 0 can match only at the very start, so this tests for a prefix
        // without searching the whole chart.
        if (text.rfind(utf8ByteOrderMark, 0) == 0) {
            text.erase(0, utf8ByteOrderMark.size());
        }
        return text;
    } catch (const engine::fs::Error& e) {
        engine::logWarn("Chart \"" + path + "\" could not be read: " + e.what());
        return std::nullopt;
    }
}

// A replaceable hook through which loadFromJson gets its text; if it is empty, each chart counts
// as not found.
Song::TextReader Song::readChartText = &Song::readThroughAssets;

std::string Song::songFolder(std::string_view songName) {
    return Paths::songFolder(songName);
}

std::string Song::chartPath(std::string_view fileName, std::string_view folderName) {
    // The folder gets the full song-name treatment, the file name only lower case:
    // "Duel-Time-Hard" in "Duel Time" gives "data/dueltime/duel-time-hard.json".
    return "data/" + songFolder(folderName) + "/" + str::toLowerCase(fileName) + ".json";
}

std::shared_ptr<SongData> Song::loadFromJson(std::string_view fileName,
                                             std::string_view folderName) {
    const std::string path = chartPath(fileName, folderName);
    std::optional<std::string> text = readChartText ? readChartText(path) : std::nullopt;
    if (!text) {
        throw ChartError("Chart " + path + " not found");
    }
    try {
        return parseJSONText(repairText(str::trim(*text)));
    } catch (const ChartError& e) {
        // Parsing does not know where its text came from, so the path is added here.
        throw ChartError("Chart " + path + ": " + e.what());
    }
}

std::shared_ptr<SongData> Song::loadFromJsonRAW(std::string_view rawJson) {
    return parseJSONText(repairText(rawJson));
}

// Drops whatever follows the last "}", such as stray bytes at the end of a file. The result is a
// view into the argument, which must outlive it; the callers parse within the same expression, so
// even a temporary lasts long enough.
std::string_view Song::repairText(std::string_view text) {
    const size_t lastBrace = text.rfind('}');
    if (lastBrace == std::string_view::npos) {
        throw ChartError("the chart text has no closing \"}\"");
    }
    return text.substr(0, lastBrace + 1);
}

std::shared_ptr<SongData> Song::parseJSONText(std::string_view text) {
    engine::Value root;
    try {
        root = engine::json::parse(text);
    } catch (const engine::json::ParseError& e) {
        throw ChartError(std::string("not valid JSON: ") + e.what());
    }
    auto song = std::make_shared<SongData>(ChartJson::readChartFile(root).song);
    song->validScore = true;
    for (SectionData& section : song->notes) {
        // The section-wide flag switches on the CPU's flag only; a CPUAltAnim set on its own is
        // kept and playerAltAnim is untouched.
        if (section.altAnim) {
            section.CPUAltAnim = section.altAnim;
        }
    }
    return song;
}

// Changes the song in place and hands back the same pointer; null passes through.
std::shared_ptr<SongData> Song::conversionChecks(std::shared_ptr<SongData> song) {
    if (song) {
        conversionChecks(*song);
    }
    return song;
}

SongData& Song::conversionChecks(SongData& song) {
    double runningBpm = song.bpm;

    // Segments are built from events alone, so a chart without an event list needs its starting
    // tempo as an event at beat 0. A list that is present but empty is left as it is.
    if (!song.eventObjects) {
        song.eventObjects = std::vector<Event>{Event("Init BPM", 0, song.bpm, "BPM Change")};
    }
    std::vector<Event>& events = *song.eventObjects;

    if (!song.noteStyle) {
        song.noteStyle = "normal";
    }
    if (!song.palVersion) {
        song.palVersion = "pal";
    }

    // The segments are shared by the whole program, so those of the previous song have to go
    // before this song's are added.
    TimingStruct::clearTimings();
    for (const Event& event : events) {
        if (event.isTempoChange()) {
            TimingStruct::addTempoChange(event.position, event.value);
        }
    }
    // Has to come before the index below is built, so that the lookups work on the adjusted
    // segments.
    TimingIndex::limitDisorder();
    const TimingIndex timings;

    // A section no segment covers keeps its notes as they are; the next one is still converted.
    const bool repairNotes = !song.chartVersion;
    size_t unrepairedSections = 0;
    for (size_t counter = 0; counter < song.notes.size(); ++counter) {
        SectionData& section = song.notes[counter];
        // Sections count as four beats whatever their lengthInSteps says: section 3 starts at beat
        // 12.
        const double sectionBeat = 4.0 * static_cast<double>(counter);
        const TimingStruct* segment = timings.atBeat(sectionBeat);
        if (!segment) {
            if (repairNotes && !section.sectionNotes.empty()) {
                ++unrepairedSections;
            }
            continue;
        }

        // Only a real change adds an event: at a running tempo of 100, a section marked 100 adds
        // nothing and one marked 150 adds an event and becomes the running tempo. A marked section
        // without a tempo also enters, to be logged.
        if (section.changeBPM && (!section.bpm || *section.bpm != runningBpm)) {
            if (section.bpm && Conductor::isPlayableBpm(*section.bpm)) {
                runningBpm = *section.bpm;
                events.emplace_back("Zestrel BPM Change " + std::to_string(counter),
                                    (sectionBeat - segment->startBeat) + segment->startBeat,
                                    *section.bpm, "BPM Change");
            } else {
                engine::logWarn("Chart \"" + song.song + "\": section " + std::to_string(counter) +
                                " changes to no playable tempo; change ignored");
            }
        }

        if (repairNotes) {
            for (NoteEntry& note : section.sectionNotes) {
                // Beats come from the segments built above; events appended in this loop are not
                // added to those segments here.
                note.setRepairedSlots(false, timings.beatFromTime(note.strumTime));
            }
        }
    }

    if (unrepairedSections > 0) {
        engine::logWarn("Chart \"" + song.song + "\": " + std::to_string(unrepairedSections) +
                        " sections lie outside every tempo segment; their notes keep no beat");
    }
    // Stamped last, because an absent version is what asks for note repair; on a second call the
    // notes keep their flags and beats.
    song.chartVersion = latestChart;
    return song;
}
