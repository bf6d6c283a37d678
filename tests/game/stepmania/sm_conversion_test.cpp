// Turning a read .sm file into the game's chart: timing of rows by measure resolution and tempo,
// holds and rolls, both pads of a double chart, what is left out, and the written file.
#include "sm_text.hpp"
#include "tests/support/temp_tree.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Value;
using sm_test::SmText;

// Constructing the file parses it and rebuilds the static tempo segments, so one conversion
// replaces the timings of the one before. The validity check is an EXPECT: a refused file is
// marked as a failure, yet its chart is still parsed and compared. Going through the JSON text
// means the tests see what a reader of the chart would see, not the converter's own objects.
Value convert(const SmText& sm) {
    smTools::SMFile file(sm.lines());
    EXPECT_TRUE(file.isValid);
    return engine::json::parse(file.chartText())["song"];
}

// Every note entry of the chart with the index of its section: [section, time, lane, sustain,
// flag, beat].
std::vector<std::vector<double>> entries(const Value& song) {
    std::vector<std::vector<double>> all;
    for (size_t s = 0; s < song["notes"].size(); ++s) {
        for (const Value& note : song["notes"][s]["sectionNotes"].items()) {
            // The section index goes first, so a note with five items becomes a row of six
            // numbers. Without it a note stored in the wrong section would go unnoticed.
            std::vector<double> row{double(s)};
            for (const Value& item : note.items()) {
                row.push_back(item.toFloat());
            }
            all.push_back(row);
        }
    }
    return all;
}

// Tempo segments live in a static list that outlasts a test, so they are cleared after each one.
// The recorder is a member, which keeps its hook in place until the fixture itself is destroyed,
// after TearDown.
class SmConversionTest : public ::testing::Test {
protected:
    void TearDown() override { TimingStruct::clearTimings(); }
    sm_test::AlertRecorder recorder;
};

// Each case converts a small file and compares every entry it yields. At the default tempo of 120
// a beat lasts 500 ms and a measure 2000 ms, so a row in a measure of n rows lasts 2000 / n ms:
// 125 ms for 16 rows, 166.67 ms for 12.
TEST_F(SmConversionTest, RowsTapsHoldsAndSides) {
    struct Case {
        const char* what;
        SmText sm;
        std::vector<std::vector<double>> expected; // [section, time, lane, sustain, 0, beat]
    };
    // The parameter hides the helper of the same name, hence the qualified call below.
    auto single = [](std::vector<std::vector<std::string>> measures, std::string bpms = "0=120") {
        SmText sm;
        sm.bpms = std::move(bpms);
        sm.rows = sm_test::measures(measures);
        return sm;
    };
    // The lone tap sits in column 5 of an eight-column row. The steps line must name the double
    // type, colon included, or the reader refuses the file.
    SmText doubleChart = single({{"00000100"}});
    doubleChart.steps = "dance-double:";
    // The offset is given in seconds and is subtracted: 0.5 moves a note at beat 0 to -500 ms.
    SmText offset = single({{"1000"}});
    offset.offset = "0.5";
    // The head is in the second of two rows, at beat 2 or 1000 ms, and its tail opens the next
    // measure at 2000 ms. That gives a sustain of 1000 and an entry in section 1. The "\r" left at
    // the end of each row must add no entry.
    SmText crlf = single({{"1000", "0002"}, {"0003"}});
    crlf.eol = "\r\n";

    // Some expected rows need working out. The hold's head is at beat 0 and its tail at beat 6, so
    // it is stored in section 1 with time 0 and sustain 3000: the tail picks the section, the head
    // gives time and beat. In the tempo case, beat 20 is 16 beats at 120 (8000 ms) plus 4 beats at
    // 180 (1333.33 ms). With "4=60" time 0 falls on beat 4, so beat 0 lies four seconds before it,
    // at -4000.
    const Case cases[] = {
        {"one tap a measure",
         single({{"1000", "0000", "0000", "0000"}, {"1000", "0000"}}),
         {{0, 0, 0, 0, 0, 0}, {1, 2000, 0, 0, 0, 4}}},
        {"16 rows: a quarter beat apart",
         single({{"0000", "0100", "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000",
                  "0000", "0000", "0000", "0000", "0000", "0001"}}),
         {{0, 125, 1, 0, 0, 0.25}, {0, 1875, 3, 0, 0, 3.75}}},
        {"12 rows: a third of a beat apart",
         single({{"0000", "0010", "0000", "0000", "0000", "0000", "0000", "0000", "0000", "0000",
                  "0000", "0000"}}),
         {{0, 500.0 / 3, 2, 0, 0, 1.0 / 3}}},
        {"a hold into the next measure, entered at its tail",
         single({{"2000", "0000", "0000", "0000"}, {"0000", "0000", "3000", "0000"}}),
         {{1, 0, 0, 3000, 0, 0}}},
        {"a roll is a hold", single({{"0400", "0000", "0300", "0000"}}), {{0, 0, 1, 1000, 0, 0}}},
        {"mines, lifts, fakes and other digits give nothing",
         single({{"M000", "0L00", "00F0", "000K", "5678", "0000"}}),
         {}},
        {"a tail without a head starts at 0",
         single({{"0000", "0000", "0030", "0000"}}),
         {{0, 0, 2, 1000, 0, 0}}},
        {"a double chart's right pad keeps columns 4-7", doubleChart, {{0, 0, 5, 0, 0, 0}}},
        {"a tempo change times rows after it",
         single({{}, {}, {}, {}, {}, {"1000"}}, "0=120,16=180"),
         {{5, 8000 + 4 * 60.0 / 180 * 1000, 0, 0, 0, 20}}},
        {"a measure without rows still takes four beats",
         single({{}, {}, {"0001"}}),
         {{2, 4000, 3, 0, 0, 8}}},
        {"the offset moves every note", offset, {{0, -500, 0, 0, 0, 0}}},
        {"a tap beyond the pad keeps its column; heads and tails there give nothing",
         single({{"00001", "00002", "00003"}}),
         {{0, 0, 4, 0, 0, 0}}},
        {"rows before the first tempo entry use the first tempo",
         single({{"1000"}, {"0100"}}, "4=60"),
         {{0, -4000, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 4}}},
        {"CR LF line ends", crlf, {{0, 0, 0, 0, 0, 0}, {1, 1000, 3, 1000, 0, 2}}},
    };
    for (const Case& c : cases) {
        const auto got = entries(convert(c.sm));
        // This has to stop the test on a mismatch, as the loop below indexes the expected list by
        // the position in the converted one. It also gives the cases that expect no entries their
        // meaning.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), 6u) << c.what;
            for (size_t k = 0; k < 6; ++k) {
                // A tolerance is used because thirds of a beat and the 180 tempo have no exact
                // binary value.
                EXPECT_NEAR(got[i][k], c.expected[i][k], 1e-9) << c.what << " entry " << i;
            }
        }
    }
    // One recorder serves the whole table, so this covers each case: odd digits, empty measures
    // and stray tails are passed over without a message box.
    EXPECT_TRUE(recorder.alerts.empty());
}

// Covers the fixed fields around the notes, and how a tempo change in mid-song is spread between
// sections and events.
TEST_F(SmConversionTest, ChartFieldsSectionsAndEvents) {
    SmText sm;
    sm.title = "Fields";
    sm.bpms = "0=120,8=240";
    sm.rows = sm_test::measures({{"1000"}, {"0100"}, {"0010"}});
    const Value song = convert(sm);
    EXPECT_EQ(song["song"], Value("Fields"));
    // The song's tempo is the first entry of the list; the later 240 appears only among the
    // events.
    EXPECT_EQ(song["bpm"], Value(120));
    EXPECT_EQ(song["needsVoices"], Value(true));
    EXPECT_EQ(song["speed"], Value(1));
    EXPECT_EQ(song["player1"], Value("hero"));
    EXPECT_EQ(song["player2"], Value("pal"));
    EXPECT_EQ(song["palVersion"], Value("pal"));
    EXPECT_EQ(song["noteStyle"], Value("normal"));
    EXPECT_EQ(song["stage"], Value("stage"));
    EXPECT_EQ(song["validScore"], Value(false));
    EXPECT_EQ(song["chartVersion"], Value(Song::latestChart));

    ASSERT_EQ(song["notes"].size(), 3u);
    // Sections start at beats 0, 4 and 8; the tempo changes at beat 8 itself.
    const double starts[] = {0, 2000, 4000};
    // The third section begins exactly where the tempo becomes 240, yet it too reports 120 and no
    // change. Tempo changes are carried by the event objects alone.
    for (size_t i = 0; i < 3; ++i) {
        const Value& section = song["notes"][i];
        EXPECT_EQ(section["lengthInSteps"], Value(16));
        EXPECT_EQ(section["typeOfSection"], Value(0));
        EXPECT_EQ(section["mustHitSection"], Value(true));
        EXPECT_EQ(section["bpm"], Value(120));
        EXPECT_EQ(section["changeBPM"], Value(false));
        EXPECT_EQ(section["altAnim"], Value(false));
        // The key must be absent altogether, which is different from being present and false.
        EXPECT_FALSE(section.has("CPUAltAnim"));
        EXPECT_DOUBLE_EQ(section["startTime"].toFloat(), starts[i]);
        // A section ends where the next one starts. The last has no successor, and its end is
        // checked on its own below as null.
        if (i + 1 < 3) {
            EXPECT_DOUBLE_EQ(section["endTime"].toFloat(), starts[i + 1]);
        }
    }
    EXPECT_TRUE(song["notes"][2]["endTime"].isNull());
    // Positions are in beats, not milliseconds, and the starting tempo is an event as well, at
    // beat 0.
    EXPECT_EQ(song["eventObjects"],
              engine::json::parse(R"([{"name": "0SM", "position": 0, "value": 120,
                                       "type": "BPM Change"},
                                      {"name": "8SM", "position": 8, "value": 240,
                                       "type": "BPM Change"}])"));
}

TEST_F(SmConversionTest, WritesTheTextItReturnsAndTheGameReadsItBack) {
    testing_assets::TempTree tree;
    const std::string path = tree.path("converted.json");
    // The target already holds other text, so the comparison below also shows that writing
    // replaces the old content instead of adding to it.
    tree.write("converted.json", "an older chart");
    SmText sm;
    sm.bpms = "0=120,16=180";
    sm.rows = sm_test::measures(
        {{"1000", "0100", "0010", "0001"}, {"2000", "0000", "3000", "0000"}, {}, {}, {"0001"}});
    smTools::SMFile file(sm.lines());
    const std::string text = file.convertToZestrel(path);
    EXPECT_EQ(engine::fs::getContent(path), text);
    // Pretty-printed with one space per level.
    EXPECT_EQ(text.rfind("{\n \"song\": {\n  ", 0), 0u) << text.substr(0, 40);

    auto chart = Song::conversionChecks(Song::loadFromJsonRAW(text));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->song, "Test");
    EXPECT_DOUBLE_EQ(chart->bpm, 120);
    // One section per measure, the two without rows included.
    ASSERT_EQ(chart->notes.size(), 5u);
    ASSERT_EQ(chart->notes[1].sectionNotes.size(), 1u);
    // The head is on beat 4 (2000 ms) and the tail on beat 6 (3000 ms), which leaves a sustain of
    // 1000.
    const NoteEntry& hold = chart->notes[1].sectionNotes[0];
    EXPECT_DOUBLE_EQ(hold.strumTime, 2000);
    EXPECT_DOUBLE_EQ(hold.sustainLength, 1000);
    EXPECT_DOUBLE_EQ(hold.beat, 4);
    ASSERT_TRUE(chart->eventObjects);
    EXPECT_EQ(chart->eventObjects->size(), 2u);
    EXPECT_EQ(chart->chartVersion, Song::latestChart);

    // A refused file is written too, as a chart without sections.
    SmText refused = sm;
    // Only the music name differs from the valid file, and the same path is used again, so the
    // full chart written earlier has to give way to the empty one.
    refused.music = "song.mp3";
    smTools::SMFile bad(refused.lines());
    const std::string empty = bad.convertToZestrel(path);
    EXPECT_EQ(engine::fs::getContent(path), empty);
    EXPECT_TRUE(engine::json::parse(empty)["song"]["notes"].empty());
}

// Runs the song from the project's assets through the whole path: load, convert, write, read back.
// Note counts are lower bounds, so the demo can be edited a little without breaking the test.
TEST_F(SmConversionTest, TheDemoSongConvertsToAPlayableChart) {
    testing_assets::TempTree tree;
    auto file =
        smTools::SMFile::loadFile(std::string(ZESTREL_ROOT_DIR) + "/assets/sm/demo/demo.sm");
    ASSERT_TRUE(file->isValid);
    EXPECT_EQ(file->header.MUSIC, "demo.ogg");
    // The chart goes to a temporary folder, so the asset folder is only read.
    const std::string text = file->convertToZestrel(tree.path("converted.json"));
    auto chart = Song::loadFromJsonRAW(engine::fs::getContent(tree.path("converted.json")));
    ASSERT_TRUE(chart);
    // The result is not taken here; the checks that follow read the same chart object that was
    // passed in.
    Song::conversionChecks(chart);
    EXPECT_EQ(chart->song, "demo");
    EXPECT_DOUBLE_EQ(chart->bpm, 120);
    EXPECT_EQ(chart->chartVersion, Song::latestChart);
    EXPECT_EQ(chart->notes.size(), file->measures.size());
    size_t notes = 0;
    size_t holds = 0;
    for (const SectionData& section : chart->notes) {
        EXPECT_TRUE(section.mustHitSection);
        for (const NoteEntry& note : section.sectionNotes) {
            EXPECT_GE(note.lane, 0);
            // A single chart must stay on the four lanes 0 to 3.
            EXPECT_LT(note.lane, 4);
            EXPECT_TRUE(std::isfinite(note.strumTime));
            ++notes;
            // The comparison adds 1 for a note with a sustain and 0 for a plain tap.
            holds += note.sustainLength > 0;
        }
    }
    EXPECT_GT(notes, 40u);
    EXPECT_GE(holds, 3u);
    // Its tempo change is one of the chart's tempo events.
    ASSERT_TRUE(chart->eventObjects);
    EXPECT_EQ(chart->eventObjects->size(), 2u);
    EXPECT_TRUE(recorder.alerts.empty());
}

} // namespace
