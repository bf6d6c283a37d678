/*
 * Follows a chart from its file name through lookup, parsing and conversion, and back to JSON
 * text. Song::loadFromJson() builds a path and asks the replaceable Song::readChartText for the
 * text, loadFromJsonRAW() parses it into SongData, and conversionChecks() then adds tempo events,
 * rebuilds TimingStruct::AllTimings and fills in beats. SongTest replaces the reader or parses
 * fixtures directly, while ChartLookupTest reads a small pack through the asset layer. The reader,
 * the log sink and the timings are global, so the fixtures that change them put them back.
 */
#include "shell_fixture.hpp"

#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/shell/ChartJson.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/TimingStruct.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps every byte as stored, which the tests for NUL bytes and the byte order mark
// rely on. A file that cannot be opened gives an empty string, which the loader refuses with a
// ChartError.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(ZESTREL_TEST_DATA_DIR) + "/charts/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Loads through the file path, with the fixtures folder standing in for the assets.
class SongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown() has to replace it before the object is
        // gone.
        engine::setLogSink([this](engine::LogLevel, std::string_view text) {
            logged += std::string(text) + "\n";
        });
        TimingStruct::clearTimings();
    }
    void TearDown() override {
        // Tests install readers that capture their own local variables by reference. Such a reader
        // must not stay in place after the test body has ended.
        Song::readChartText = &Song::readThroughAssets;
        engine::setLogSink({});
        TimingStruct::clearTimings();
    }

    // Parses and converts in one go without using readChartText, so the path rules play no part.
    std::shared_ptr<SongData> convertedFixture(const std::string& name) {
        return Song::conversionChecks(Song::loadFromJsonRAW(fixture(name)));
    }

    std::string logged;
};

// slotCount is the number of entries in the note's JSON array: [200] has one and [0, 0, 0] has
// three. Conversion raises it, because the beat and the entries before it are filled in.
void expectNote(const NoteEntry& note, double time, int lane, double sustain, bool alt, double beat,
                int slots) {
    EXPECT_DOUBLE_EQ(note.strumTime, time);
    EXPECT_EQ(note.lane, lane);
    EXPECT_DOUBLE_EQ(note.sustainLength, sustain);
    EXPECT_EQ(note.altNote, alt);
    EXPECT_DOUBLE_EQ(note.beat, beat);
    EXPECT_EQ(note.slotCount, slots);
}

TEST_F(SongTest, FileNameAndFolderFormThePath) {
    std::string asked;
    // Records the path and answers with a valid chart, so loadFromJson() runs to its end and only
    // the path is under test.
    Song::readChartText = [&](const std::string& path) -> std::optional<std::string> {
        asked = path;
        return fixture("versioned.json");
    };
    // The two parts follow different rules. The file name is only put in lower case and keeps its
    // space, while the folder goes through the song folder rule: "Duel Time" becomes "dueltime"
    // and "Warm Up Song" becomes "warm-up-song".
    Song::loadFromJson("Duel Time-hard", "Duel Time");
    EXPECT_EQ(asked, "data/dueltime/duel time-hard.json");
    Song::loadFromJson("Metro-Nice", "Metro Nice");
    EXPECT_EQ(asked, "data/metro/metro-nice.json");
    Song::loadFromJson("Warmup-easy", "Warm Up Song");
    EXPECT_EQ(asked, "data/warm-up-song/warmup-easy.json");
}

TEST_F(SongTest, MissingChartIsALoadError) {
    Song::readChartText = [](const std::string&) { return std::nullopt; };
    EXPECT_THROW(Song::loadFromJson("nothing", "nothing"), ChartError);
    // An empty reader has to end in the same ChartError as a missing file, not in the exception
    // that calling an empty function would throw.
    Song::readChartText = nullptr;
    EXPECT_THROW(Song::loadFromJson("nothing", "nothing"), ChartError);
}

// Charts of a small pack read through the asset layer, as the game reads them.
class ChartLookupTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        Song::readChartText = &Song::readThroughAssets;
        // The title inside the chart names the place it was written to, so the loaded song tells
        // which file was found.
        auto chart = [](const std::string& title) {
            return R"({"song": {"song": ")" + title + R"(", "notes": [], "bpm": 100}})";
        };
        tree.write("assets/data/relinked/relinked-hard.json", chart("from default"));
        tree.write("assets/shared/data/relinked/relinked-hard.json", chart("from shared"));
        tree.write("assets/data/warmup/warmup.json", chart("only default"));
        tree.write("assets/data/dir_song/dir/song.json", chart("plain folder"));
        // Lies in the pack's root folder, next to assets, and thus outside the root of every
        // library.
        tree.write("secret.json", chart("beside the libraries"));
        loadLibraries();
    }
    void TearDown() override {
        Song::readChartText = &Song::readThroughAssets;
        PackTest::TearDown();
    }
};

TEST_F(ChartLookupTest, ChartsAreFoundByLevelThenSharedThenDefault) {
    struct Case {
        std::optional<std::string> level;
        std::string file, folder, title;
    };
    const Case cases[] = {
        // Before the first level only the default library is asked.
        {std::nullopt, "relinked-hard", "relinked", "from default"},
        // "week1" is no loaded library, so "shared" comes next.
        {"week1", "relinked-hard", "relinked", "from shared"},
        {"week1", "warmup", "warmup", "only default"},
    };
    for (const Case& c : cases) {
        // Set directly because a row may have no level, which setCurrentLevel() cannot express.
        Paths::currentLevel = c.level;
        EXPECT_EQ(Song::loadFromJson(c.file, c.folder)->song, c.title)
            << c.file << " at level " << c.level.value_or("(none)");
    }
}

TEST_F(ChartLookupTest, ChartAndAudioShareOneSongFolder) {
    // A name holding "/" is one folder for its audio and for its chart alike.
    EXPECT_EQ(Song::songFolder("Dir/Song"), Paths::songFolder("Dir/Song"));
    EXPECT_EQ(Song::chartPath("Dir/Song", "Dir/Song"), "data/dir_song/dir/song.json");
    // The slash in front of "dir_song" is part of the search text, so the folder has to be one
    // whole component of the path.
    EXPECT_NE(Paths::instrumentalPath("Dir/Song").find("/dir_song/Inst.ogg"), std::string::npos);
    EXPECT_EQ(Song::loadFromJson("Dir/Song", "Dir/Song")->song, "plain folder");
    EXPECT_EQ(Song::songFolder("Duel Time"), "dueltime");
}

TEST_F(ChartLookupTest, ChartsCannotBeReadFromOutsideTheLibraries) {
    // From assets/data/relinked, three steps up lead through data and assets to the pack's root,
    // where secret.json lies. The relinked folder has to exist for the disk check below to
    // resolve.
    const std::string key = "../../../secret";
    // The naive disk path really is a chart, beside the libraries.
    ASSERT_TRUE(std::filesystem::exists(tree.root() + "assets/data/relinked/" + key + ".json"));
    for (std::optional<std::string> level :
         {std::optional<std::string>{}, std::optional<std::string>{"week1"}}) {
        Paths::currentLevel = level;
        EXPECT_THROW(Song::loadFromJson(key, "relinked"), ChartError);
    }
    // An absolute path as the file name must fail in the same way as one with "..".
    EXPECT_THROW(Song::loadFromJson(tree.root() + "secret", "x"), ChartError);
}

TEST_F(SongTest, TrailingCharactersAfterTheLastBraceAreDropped) {
    std::string text = fixture("trailing-garbage.json");
    // Makes sure that the fixture still holds a NUL byte; without one, the test would pass without
    // covering text that does not end at the first NUL.
    ASSERT_NE(text.find('\0'), std::string::npos);
    auto song = Song::loadFromJsonRAW(text);
    EXPECT_EQ(song->song, "Trailing");
    EXPECT_DOUBLE_EQ(song->bpm, 150);
    EXPECT_TRUE(song->validScore);

    // Adds white space around the text that already ends in garbage, so both kinds of clutter have
    // to be handled in one load.
    Song::readChartText = [&](const std::string&) { return "\n\t " + text + " \r\n"; };
    EXPECT_EQ(Song::loadFromJson("trailing", "trailing")->song, "Trailing");
}

TEST_F(SongTest, AChartSavedWithAByteOrderMarkLoads) {
    const std::string text = fixture("byte-order-mark.json");
    // Guards the fixture: an editor that drops the mark on saving would otherwise leave this test
    // checking an ordinary chart.
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    Song::readChartText = [&](const std::string&) { return text; };
    std::shared_ptr<SongData> song;
    ASSERT_NO_THROW(song = Song::loadFromJson("marked", "marked"));
    EXPECT_EQ(song->song, "Marked");
    EXPECT_DOUBLE_EQ(song->bpm, 150);
    EXPECT_EQ(song->notes.size(), 1u);
    // The raw parser has to accept the mark as well, not only the path through loadFromJson().
    EXPECT_EQ(Song::loadFromJsonRAW(text)->song, "Marked");
}

TEST_F(SongTest, ParsingCopiesOldAlternateAnimationFlagAndLeavesTheRest) {
    auto song = Song::loadFromJsonRAW(fixture("older-format.json"));
    EXPECT_EQ(song->song, "Warmup");
    EXPECT_DOUBLE_EQ(song->speed, 1.5);
    EXPECT_TRUE(song->needsVoices);
    EXPECT_EQ(song->player1, "hero");
    EXPECT_EQ(song->player2, "rival");
    // Absent fields stay empty after parsing. Conversion relies on that to tell a missing event
    // list from one that is present but empty.
    EXPECT_FALSE(song->eventObjects.has_value());
    EXPECT_FALSE(song->noteStyle.has_value());
    EXPECT_FALSE(song->chartVersion.has_value());
    ASSERT_EQ(song->notes.size(), 2u);
    EXPECT_TRUE(song->notes[0].CPUAltAnim);
    EXPECT_TRUE(song->notes[1].CPUAltAnim);
    // Loading does not convert.
    expectNote(song->notes[0].sectionNotes[0], 1000, 2, 0, false, 0, 3);
    EXPECT_TRUE(song->notes[1].sectionNotes[1].isStatusEffect());
    EXPECT_FALSE(song->notes[1].sectionNotes[0].isStatusEffect());
}

TEST_F(SongTest, ConvertingAnOlderChartAddsDefaultsTempoAndBeats) {
    auto song = convertedFixture("older-format.json");
    ASSERT_TRUE(song->eventObjects.has_value());
    ASSERT_EQ(song->eventObjects->size(), 1u);
    // The chart had no event list, so conversion creates one with a single tempo event at beat 0,
    // taken from the song's own tempo of 120.
    const Event& init = song->eventObjects->front();
    EXPECT_EQ(init.name, "Init BPM");
    EXPECT_DOUBLE_EQ(init.position, 0);
    EXPECT_DOUBLE_EQ(init.value, 120);
    EXPECT_EQ(init.type, "BPM Change");
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);
    EXPECT_EQ(song->noteStyle, "normal");
    EXPECT_EQ(song->palVersion, "pal");
    EXPECT_EQ(song->chartVersion, Song::latestChart);

    // At 120 BPM a beat lasts 500 ms, so 1000 ms is beat 2, 1500 ms is beat 3 and 2500 ms is beat
    // 5. Ordinary notes grow to five slots to hold the beat, and the status effect note has seven.
    expectNote(song->notes[0].sectionNotes[0], 1000, 2, 0, false, 2, 5);
    expectNote(song->notes[0].sectionNotes[1], 1500, 5, 250, false, 3, 5);
    expectNote(song->notes[1].sectionNotes[1], 2500, 3, 0, false, 5, 7);
    EXPECT_TRUE(song->notes[1].sectionNotes[1].isStatusEffect());
}

TEST_F(SongTest, VersionedChartKeepsItsNotesAndStyles) {
    auto song = convertedFixture("versioned.json");
    // The stored beat 7 is kept although the note lies at 1000 ms, so notes of a chart that
    // carries a version are not calculated anew.
    expectNote(song->notes[0].sectionNotes[0], 1000, 2, 0, true, 7, 5);
    EXPECT_EQ(song->noteStyle, "pixel");
    EXPECT_EQ(song->palVersion, "pal-car");
    EXPECT_EQ(song->chartVersion, "VX1");
}

TEST_F(SongTest, SectionTempoChangesBecomeEventsOnce) {
    auto song = convertedFixture("section-tempo-changes.json");
    // Only section 3 really changes the tempo; the 0 and missing tempos are refused.
    ASSERT_EQ(song->eventObjects->size(), 2u);
    const Event& change = song->eventObjects->at(1);
    EXPECT_EQ(change.name, "Zestrel BPM Change 3");
    // The position is counted in beats: three sections of four beats come before section 3, so its
    // change lies at beat 12.
    EXPECT_DOUBLE_EQ(change.position, 12);
    EXPECT_DOUBLE_EQ(change.value, 180);
    EXPECT_EQ(change.type, "BPM Change");
    // Segments come from the events as they were before the section events were added.
    EXPECT_EQ(TimingStruct::AllTimings.size(), 1u);

    // Converting again builds segments from every tempo event and adds the section events anew.
    Song::conversionChecks(*song);
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[1]->startBeat, 12);
    // Segment times are in seconds, unlike the milliseconds of notes: 12 beats at 120 BPM take 6
    // seconds.
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[1]->startTime, 6);
    EXPECT_EQ(song->eventObjects->size(), 3u);
    EXPECT_DOUBLE_EQ(song->notes[3].sectionNotes[0].beat, 12);
}

TEST_F(SongTest, TwoTempoEventsGiveJoinedSegments) {
    SongData song;
    song.bpm = 100;
    // The "Camera" event between the two tempo events must not open a segment, so three events
    // give two segments.
    song.eventObjects =
        std::vector<Event>{Event("Init BPM", 0, 100, "BPM Change"), Event("Flash", 2, 1, "Camera"),
                           Event("Up", 8, 200, "BPM Change")};
    Song::conversionChecks(song);
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[0]->endBeat, 8);
    // Eight beats at 100 BPM, 0.6 seconds each, last 4.8 seconds. The next segment starts at
    // exactly that time, and at step 32 because a beat has four steps.
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[0]->length, 4.8);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[1]->startTime, 4.8);
    EXPECT_EQ(TimingStruct::AllTimings[1]->startStep, 32);
}

TEST_F(SongTest, SectionOutsideEverySegmentIsSkippedAndTheRestConverted) {
    auto song = convertedFixture("late-first-tempo.json");
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    // Section 0 (beat 0) has no segment; sections 1 and 2 are still converted.
    expectNote(song->notes[0].sectionNotes[0], 100, 0, 0, false, 0, 3);
    // The converted beats agree with 300 ms per beat: 2400 / 300 = 8, 4800 / 300 = 16 and 5100 /
    // 300 = 17. The note of section 0 keeps its loaded state, beat 0 and three slots.
    expectNote(song->notes[1].sectionNotes[0], 2400, 1, 0, false, 8, 5);
    expectNote(song->notes[2].sectionNotes[0], 4800, 2, 0, false, 16, 5);
    expectNote(song->notes[2].sectionNotes[1], 5100, 3, 0, false, 17, 5);
    // The chart is still stamped; the skipped section is reported.
    EXPECT_EQ(song->chartVersion, Song::latestChart);
    EXPECT_NE(logged.find("outside every tempo segment"), std::string::npos);
}

TEST_F(SongTest, EmptyEventListGivesNoSegmentsButStillStamps) {
    auto song = Song::loadFromJsonRAW(
        R"({"song": {"bpm": 120, "eventObjects": [], "notes": [
            {"sectionNotes": [[0, 0, 0]]}, {"sectionNotes": []}]}})");
    // An empty list counts as present, so no "Init BPM" event is added, in contrast to a chart
    // without the field. With no segments the note cannot be given a beat and keeps its three
    // slots.
    Song::conversionChecks(*song);
    EXPECT_TRUE(song->eventObjects->empty());
    EXPECT_TRUE(TimingStruct::AllTimings.empty());
    EXPECT_EQ(song->notes[0].sectionNotes[0].slotCount, 3);
    EXPECT_EQ(song->chartVersion, Song::latestChart);

    // A chart whose only section has no notes must pass through as well.
    auto empty = Song::loadFromJsonRAW(
        R"({"song": {"bpm": 120, "eventObjects": [], "notes": [{"sectionNotes": []}]}})");
    EXPECT_EQ(Song::conversionChecks(*empty).chartVersion, Song::latestChart);
}

TEST_F(SongTest, BrokenChartTextsAreLoadErrors) {
    // Covers text that is no JSON, JSON of the wrong shape, and tempos that are missing, zero,
    // negative, not numeric or too large; 1e308 is finite and still refused. In the last text the
    // garbage ends in a brace, so cutting after the last brace leaves it in place and parsing
    // fails.
    const char* texts[] = {
        "",
        "not a chart",
        "{",
        "{\"song\": {\"bpm\": 120, \"notes\": [",
        "{}",
        "[1, 2, 3]",
        R"({"song": 5})",
        R"({"song": {"bpm": 120}})",
        R"({"song": {"bpm": 120, "notes": 5}})",
        R"({"song": {"bpm": 120, "notes": {"0": {}}}})",
        R"({"song": {"notes": []}})",
        R"({"song": {"bpm": 0, "notes": []}})",
        R"({"song": {"bpm": -120, "notes": []}})",
        R"({"song": {"bpm": 1e308, "notes": []}})",
        R"({"song": {"bpm": 1e999, "notes": []}})",
        R"({"song": {"bpm": "NaN", "notes": []}})",
        R"({"song": {"bpm": [120], "notes": []}})",
        R"({"song": {"bpm": 120, "notes": []}} trailing } text })",
    };
    for (const char* text : texts) {
        EXPECT_THROW(Song::loadFromJsonRAW(text), ChartError) << text;
    }
    // The final "}" keeps the brackets in front of the last brace, where they are not cut off, so
    // the parser really meets 100000 nested lists. That has to end in a ChartError too.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(Song::loadFromJsonRAW(deep), ChartError);
}

TEST_F(SongTest, OddFieldsLoadIntoASaneChart) {
    // Only the tempo and the notes list can make a load fail; other fields fall back to something
    // usable. The number 42 becomes the title "42", the text "150" is read as a tempo, and the
    // speed "fast" becomes 0.
    auto song = Song::loadFromJsonRAW(R"({"song": {
        "song": 42, "bpm": "150", "speed": "fast", "player1": null, "needsVoices": 0.5,
        "validScore": false, "noteStyle": null,
        "eventObjects": [5, {"type": "BPM Change", "position": "x", "value": -3},
                         {"type": "BPM Change", "position": 0, "value": 150}],
        "notes": [
            {"sectionNotes": "none", "lengthInSteps": -16, "mustHitSection": 2.9},
            7,
            {"sectionNotes": [["x", 1], [100, 9], [100, -1], "note", [1e999, 0], [], [200],
                              [300, 7.9, "long", "yes", null, {}, 1]],
             "changeBPM": true, "bpm": 1e999, "lengthInSteps": 1e300}
        ]}})");
    EXPECT_EQ(song->song, "42");
    EXPECT_DOUBLE_EQ(song->bpm, 150);
    EXPECT_DOUBLE_EQ(song->speed, 0);
    EXPECT_EQ(song->player1, "");
    // Numbers given for flags act as if cut to a whole number first: 0.5 counts as false here, and
    // 2.9 counts as true for mustHitSection.
    EXPECT_FALSE(song->needsVoices);
    EXPECT_TRUE(song->validScore);
    // The entry 7 becomes an empty section and is not dropped. Removing it would shift the
    // sections after it, whose place in the song follows from their index.
    ASSERT_EQ(song->notes.size(), 3u);
    EXPECT_TRUE(song->notes[0].sectionNotes.empty());
    EXPECT_TRUE(song->notes[0].mustHitSection);
    EXPECT_TRUE(song->notes[1].sectionNotes.empty());
    const auto& notes = song->notes[2].sectionNotes;
    // Of eight entries, five go: the time "x", the lanes 9 and -1, the bare string and the
    // infinite time. The entries [], [200] and [300, 7.9, ...] stay, with missing or odd values
    // read as 0 and lane 7.9 cut to 7.
    ASSERT_EQ(notes.size(), 3u);
    expectNote(notes[0], 0, 0, 0, false, 0, 0);
    expectNote(notes[1], 200, 0, 0, false, 0, 1);
    expectNote(notes[2], 300, 7, 0, false, 0, 7);
    // Seven slots alone do not make a note a status effect.
    EXPECT_FALSE(notes[2].isStatusEffect());
    EXPECT_FALSE(song->notes[2].bpm.has_value());
    EXPECT_NE(logged.find("left out"), std::string::npos);

    Song::conversionChecks(*song);
    // Of the listed tempo events only the one with value 150 opens a segment; position "x" with
    // value -3 does not.
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[0]->bpm, 150);
    EXPECT_EQ(song->eventObjects->size(), 3u);
    // At 150 BPM a beat lasts 400 ms, so 300 ms is beat 0.75. The name notes refers into the song
    // itself and therefore shows the converted values.
    EXPECT_DOUBLE_EQ(notes[2].beat, 0.75);
    EXPECT_EQ(song->chartVersion, Song::latestChart);
    Conductor::mapBPMChanges(*song);
    // Section 2 asks for a tempo change, but its tempo was refused on loading, so there is nothing
    // to map.
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

TEST_F(SongTest, WrittenChartReadsBackTheSame) {
    auto song = convertedFixture("older-format.json");
    // The chart is converted before writing, so the text already holds beats, events and version,
    // and reading it back needs no second conversion to match.
    const std::string text = engine::json::stringify(ChartJson::writeChartFile(ChartFile{*song}));
    auto again = Song::loadFromJsonRAW(text);
    // Comparing the written text covers every field that writeSong() puts out, without listing
    // them here.
    EXPECT_EQ(engine::json::stringify(ChartJson::writeSong(*again)),
              engine::json::stringify(ChartJson::writeSong(*song)));
    // The number of slots has to survive writing, and with it the mark that makes this note a
    // status effect.
    EXPECT_EQ(again->notes[1].sectionNotes[1].slotCount, 7);
    EXPECT_TRUE(again->notes[1].sectionNotes[1].isStatusEffect());
}

} // namespace
