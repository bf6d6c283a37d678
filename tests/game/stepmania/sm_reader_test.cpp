// Reading .sm files: header keys, the tempo segments they build, measures and rows, and the
// files the reader refuses.
#include "sm_text.hpp"
#include "tests/support/temp_tree.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/TimingStruct.hpp"

#include <gtest/gtest.h>

namespace {

using sm_test::SmText;

// Two pieces of global state are put back after each test: the tempo segments a file builds, and
// the log sink, which one test points at a local variable of its own.
class SmReaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        TimingStruct::clearTimings();
        engine::setLogSink({});
    }
    sm_test::AlertRecorder recorder;
};

// The segments count in seconds, unlike the chart's milliseconds. An offset of -0.1 starts the
// first at 0.1; its 16 beats at 120 last 8 seconds, so the second starts at 8.1.
TEST_F(SmReaderTest, TempoListBuildsSegmentsAndEvents) {
    SmText sm;
    sm.offset = "-0.1";
    sm.bpms = "0=120,16=180";
    sm.rows = sm_test::measures({{"1000", "0000", "0000", "0000"}});
    smTools::SMFile file(sm.lines());
    ASSERT_TRUE(file.isValid);
    EXPECT_TRUE(recorder.alerts.empty());

    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    const TimingStruct& first = *TimingStruct::AllTimings[0];
    const TimingStruct& second = *TimingStruct::AllTimings[1];
    EXPECT_DOUBLE_EQ(first.startBeat, 0);
    EXPECT_DOUBLE_EQ(first.bpm, 120);
    EXPECT_DOUBLE_EQ(first.startTime, 0.1);
    EXPECT_DOUBLE_EQ(first.endBeat, 16);
    EXPECT_DOUBLE_EQ(first.length, 8);
    EXPECT_DOUBLE_EQ(second.startBeat, 16);
    EXPECT_DOUBLE_EQ(second.bpm, 180);
    EXPECT_DOUBLE_EQ(second.startTime, 8.1);
    // Four steps make a beat, so beat 16 is step 64.
    EXPECT_EQ(second.startStep, 64);
    // No later entry closes the last segment, so it runs on without end.
    EXPECT_EQ(second.endBeat, TimingStruct::infinity);

    ASSERT_EQ(file.header.changeEvents.size(), 2u);
    EXPECT_EQ(file.header.changeEvents[0].name, "0SM");
    EXPECT_EQ(file.header.changeEvents[1].name, "16SM");
    EXPECT_DOUBLE_EQ(file.header.changeEvents[1].position, 16);
    EXPECT_DOUBLE_EQ(file.header.changeEvents[1].value, 180);
    EXPECT_EQ(file.header.changeEvents[1].type, "BPM Change");

    // The tempo in effect at a beat: the last entry at or before it, the first one before any.
    struct At {
        double beat, bpm;
    };
    // 15.99 and 16 stand on either side of the change and show that an entry counts from its own
    // beat on. Beat -2 lies before the list and falls back to its first tempo.
    for (const At at : {At{8, 120}, At{15.99, 120}, At{16, 180}, At{400, 180}, At{-2, 120}}) {
        EXPECT_DOUBLE_EQ(file.header.getBPM(at.beat), at.bpm) << at.beat;
    }
    // With the second argument set, beat 8 gives 0 instead of the 120 found for it in the loop
    // above.
    EXPECT_EQ(file.header.getBPM(8, true), 0);
}

// Halves go towards positive infinity, also below zero: -0.5 becomes 0 and -1.5 becomes -1.
// Rounding halves away from zero, as std::round does, would give -1 and -2. The names matter
// because they end up in the chart's events.
TEST_F(SmReaderTest, EventNamesRoundBeatsHalfUp) {
    EXPECT_EQ(smTools::SMHeader::tempoEventName(0), "0SM");
    EXPECT_EQ(smTools::SMHeader::tempoEventName(63.5), "64SM");
    EXPECT_EQ(smTools::SMHeader::tempoEventName(-0.5), "0SM");
    EXPECT_EQ(smTools::SMHeader::tempoEventName(-1.5), "-1SM");
    // Far beyond any integer type: printed, not converted.
    EXPECT_EQ(smTools::SMHeader::tempoEventName(1e300), "1e+300SM");
}

// Each case changes one thing in an otherwise valid file, then compares the three header values.
// All of these files must be accepted without an alert, however odd the header.
TEST_F(SmReaderTest, HeaderKeysAndTheirEdges) {
    struct Case {
        const char* what;
        SmText sm;
        const char* title;
        const char* music;
        const char* bpms;
    };
    // Takes any callable that edits the default text in place, so that a case shows only what sets
    // it apart.
    auto with = [](auto change) {
        SmText sm;
        change(sm);
        return sm;
    };
    const Case cases[] = {
        {"a title with a colon keeps the text before it",
         with([](SmText& s) { s.title = "Two:Parts"; }), "Two", "song.ogg", "0=120"},
        {"spaces in the music name become underscores, any case of ogg passes",
         with([](SmText& s) { s.music = "my song.OGG"; }), "Test", "my_song.OGG", "0=120"},
        {"a value spanning lines is joined", with([](SmText& s) { s.bpms = "0=120\n,16=180"; }),
         "Test", "song.ogg", "0=120,16=180"},
        {"a later key of the same name wins",
         with([](SmText& s) { s.extraHeader = "#TITLE:Later;\n"; }), "Later", "song.ogg", "0=120"},
        {"the header's last line is lost when it touches the comment line", with([](SmText& s) {
             // The second title is the last header line. With no blank line after it, that is the
             // line that gets lost, so the first title stays in force; the case before this one
             // has the blank line and gets "Later".
             s.extraHeader = "#TITLE:Later;\n";
             s.headerTouchesComment = true;
         }),
         "Test", "song.ogg", "0=120"},
        {"other keys play no part",
         with([](SmText& s) { s.extraHeader = "#STOPS:4=1.5;\n#ARTIST:Nobody;\n"; }), "Test",
         "song.ogg", "0=120"},
    };
    for (const Case& c : cases) {
        smTools::SMFile file(c.sm.lines());
        EXPECT_TRUE(file.isValid) << c.what;
        EXPECT_EQ(file.header.TITLE, c.title) << c.what;
        EXPECT_EQ(file.header.MUSIC, c.music) << c.what;
        EXPECT_EQ(file.header.BPMS, c.bpms) << c.what;
    }
    EXPECT_TRUE(recorder.alerts.empty());
}

// The rows make five measures: four rows, one wide row, none, "1111" closed by ";", and "0001"
// closed by ",". The final "0010" has no closing line after it and is not kept.
TEST_F(SmReaderTest, MeasuresKeepTheirRowsAndEveryCharacter) {
    SmText sm;
    sm.rows = {"1000", "0100", "0010", "0001", ",", "10000000", ",",
               ",",    "1111", ";",    "0001", ",", "0010"};
    smTools::SMFile file(sm.lines());
    ASSERT_TRUE(file.isValid);
    // The steps type decides this, not the width of the rows: the second measure has an
    // eight-column row in a single chart.
    EXPECT_FALSE(file.isDouble);
    // Reading goes on after ";"; the rows after the last closing line are dropped.
    ASSERT_EQ(file.measures.size(), 5u);
    const auto& first = file.measures[0];
    // The list of rows ends in an empty string, which is not a row. Code that walks it must allow
    // for that extra element.
    EXPECT_EQ(first._measure, (std::vector<std::string>{"1000", "0100", "0010", "0001", ""}));
    // Every character becomes a note, zeros too: 4 rows of 4 give 16. Index 5 is therefore row 1,
    // column 1, the "1" of "0100".
    ASSERT_EQ(first.notes.size(), 16u);
    EXPECT_EQ(first.notes[5].data, "1");
    EXPECT_EQ(first.notes[5].lane, 1);
    EXPECT_EQ(file.measures[1].notes.size(), 8u);
    // Two closing lines in a row: a measure without rows.
    EXPECT_EQ(file.measures[2]._measure, (std::vector<std::string>{""}));
    // The row count leaves out the trailing empty string, so a measure holding nothing else counts
    // 0 rows.
    EXPECT_EQ(file.measures[2].rowCount(), 0u);
    EXPECT_EQ(file.measures[4]._measure, (std::vector<std::string>{"0001", ""}));
}

// The lines are split at "\n" alone, so in the second file each one still ends in "\r". Header
// values and timings must come out the same regardless.
TEST_F(SmReaderTest, CrLfFilesReadLikeLfFiles) {
    SmText lf;
    lf.offset = "-0.25";
    lf.bpms = "0=120,8=240";
    lf.rows = sm_test::measures({{"1000", "0000", "0000", "0001"}, {"0100"}});
    SmText crlf = lf;
    crlf.eol = "\r\n";
    smTools::SMFile a(lf.lines());
    // The list has to be copied before the second file is read, because reading it rebuilds the
    // static list. Otherwise the comparison below would set the second file's segments against
    // themselves.
    const auto segmentsA = TimingStruct::AllTimings;
    smTools::SMFile b(crlf.lines());
    ASSERT_TRUE(a.isValid);
    ASSERT_TRUE(b.isValid);
    EXPECT_EQ(a.header.TITLE, b.header.TITLE);
    EXPECT_EQ(a.header.MUSIC, b.header.MUSIC);
    ASSERT_EQ(segmentsA.size(), TimingStruct::AllTimings.size());
    for (size_t k = 0; k < segmentsA.size(); ++k) {
        EXPECT_DOUBLE_EQ(segmentsA[k]->bpm, TimingStruct::AllTimings[k]->bpm);
        EXPECT_DOUBLE_EQ(segmentsA[k]->startTime, TimingStruct::AllTimings[k]->startTime);
    }
    ASSERT_EQ(a.measures.size(), b.measures.size());
    // Every CR LF row ends in one more note: the "\r".
    EXPECT_EQ(a.measures[0].notes.size(), 16u);
    // Four rows of five characters. The extra note lands in lane 4, just past the single pad, and
    // the equal chart texts below show that it never reaches the chart.
    ASSERT_EQ(b.measures[0].notes.size(), 20u);
    EXPECT_EQ(b.measures[0].notes[4].data, "\r");
    EXPECT_EQ(b.measures[0].notes[4].lane, 4);
    EXPECT_EQ(a.chartText(), b.chartText());
}

// Each case breaks a valid file in one way, apart from the one that shows which fault is told
// first. The alert must match word for word, and the object must still be usable afterwards.
TEST_F(SmReaderTest, RefusedFilesAreReportedOnceAndKeepNoMeasures) {
    struct Case {
        const char* what;
        SmText sm;
        std::string alert;
    };
    auto with = [](auto change) {
        SmText sm;
        // Gives each case a note row, so an empty list of measures is the result of the refusal
        // and not of an empty file.
        sm.rows = sm_test::measures({{"1000"}});
        change(sm);
        return sm;
    };
    const std::string neither = "SM File loading (Test): The file you are loading is neither a "
                                "Dance Double chart or a Dance Single chart";
    const Case cases[] = {
        {"three charts", with([](SmText& s) {
             // Two more lines of this kind, with the one the text already has, make the count of 3
             // in the alert.
             s.rows.insert(s.rows.begin(), {"#NOTES:", "#NOTES:"});
         }),
         "SM File loading (Test): The chart must only have 1 difficulty, this one has 3"},
        {"mp3 music", with([](SmText& s) { s.music = "song.mp3"; }),
         "SM File loading (Test): The music MUST be an OGG File, make sure the sm file has the "
         "right music property."},
        {"no music key", with([](SmText& s) { s.music = ""; }),
         "SM File loading (Test): The music MUST be an OGG File, make sure the sm file has the "
         "right music property."},
        {"both faults: only the first is told", with([](SmText& s) {
             // Both the music and the steps type are wrong here. Only the music is reported, so
             // that check comes first and ends the checking.
             s.music = "a.wav";
             s.steps = "pump-single:";
         }),
         "SM File loading (Test): The music MUST be an OGG File, make sure the sm file has the "
         "right music property."},
        {"another steps type", with([](SmText& s) { s.steps = "pump-single:"; }), neither},
        {"a double chart without the colon", with([](SmText& s) { s.steps = "dance-double"; }),
         neither},
        {"no tempo list", with([](SmText& s) { s.bpms = ""; }),
         "SM File loading (Test): The tempo list (#BPMS) must hold beat=tempo pairs of numbers, "
         "every tempo above 0, so that the notes can be timed."},
        {"a tempo of 0", with([](SmText& s) { s.bpms = "0=120,8=0"; }),
         "SM File loading (Test): The tempo list (#BPMS) must hold beat=tempo pairs of numbers, "
         "every tempo above 0, so that the notes can be timed."},
        {"a tempo of 0 before another", with([](SmText& s) { s.bpms = "0=120,8=0,16=120"; }),
         "SM File loading (Test): The tempo list (#BPMS) must hold beat=tempo pairs of numbers, "
         "every tempo above 0, so that the notes can be timed."},
        {"a tempo that is no number", with([](SmText& s) { s.bpms = "0=fast"; }),
         "SM File loading (Test): The tempo list (#BPMS) must hold beat=tempo pairs of numbers, "
         "every tempo above 0, so that the notes can be timed."},
    };
    for (const Case& c : cases) {
        // The recorder lives as long as the test, so it is emptied for each case.
        recorder.alerts.clear();
        smTools::SMFile file(c.sm.lines());
        EXPECT_FALSE(file.isValid) << c.what;
        // Comparing the whole list checks the wording and that there is exactly one alert.
        EXPECT_EQ(recorder.alerts, std::vector<std::string>{c.alert}) << c.what;
        EXPECT_TRUE(file.measures.empty()) << c.what;
        // Its chart has no sections and no events, and no version.
        const engine::Value song = engine::json::parse(file.chartText())["song"];
        EXPECT_TRUE(song["notes"].empty()) << c.what;
        EXPECT_TRUE(song["eventObjects"].empty()) << c.what;
        EXPECT_EQ(song["chartVersion"], engine::Value("")) << c.what;
        EXPECT_EQ(song["song"], engine::Value("Test")) << c.what;
    }
}

// These inputs are cut off at different points: a header on one line, a notes key with a row but
// no steps line, no lines at all, and one empty line. None may crash the reader, and each must
// raise a single alert, whose wording is left open.
TEST_F(SmReaderTest, FilesWithoutANotesBlockAreRefusedAndTheHeaderStillTimes) {
    const std::vector<std::vector<std::string>> files = {
        {"#TITLE:Short;#MUSIC:a.ogg;#BPMS:0=150;"},
        {"#TITLE:Short;", "#MUSIC:a.ogg;", "#BPMS:0=150;", "", "#NOTES:", "1000"},
        {},
        {""},
    };
    for (const auto& lines : files) {
        recorder.alerts.clear();
        smTools::SMFile file(lines);
        EXPECT_FALSE(file.isValid);
        EXPECT_EQ(recorder.alerts.size(), 1u);
    }
    // The header is read even so, and rebuilds the segments.
    smTools::SMFile file(engine::str::split("#TITLE:Short;\n#BPMS:0=150;\n#MUSIC:a.ogg;", "\n"));
    EXPECT_EQ(file.header.TITLE, "Short");
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[0]->bpm, 150);
}

// A faulty offset is milder than a faulty tempo list: the file stays valid, the first segment
// starts at 0, and the problem goes to the log instead of a message box.
TEST_F(SmReaderTest, AnOffsetThatIsNoNumberStartsAtZero) {
    std::vector<std::string> log;
    // The sink writes into a local vector by reference, so it must not outlive this test; TearDown
    // removes it.
    engine::setLogSink([&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    SmText sm;
    sm.offset = "soon";
    sm.rows = sm_test::measures({{"1000"}});
    smTools::SMFile file(sm.lines());
    EXPECT_TRUE(file.isValid);
    ASSERT_EQ(TimingStruct::AllTimings.size(), 1u);
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[0]->startTime, 0);
    ASSERT_FALSE(log.empty());
    // The first logged line has to name the key at fault. Only the key is looked for, so the
    // wording may change.
    EXPECT_NE(log.front().find("OFFSET"), std::string::npos);
}

// The static loader returns an owned object built from the same lines that the constructor would
// be given.
TEST_F(SmReaderTest, LoadFileReadsFromDiskAndAMissingFileRaises) {
    testing_assets::TempTree tree;
    SmText sm;
    sm.steps = "dance-double:";
    sm.rows = sm_test::measures({{"00000001"}});
    tree.write("song/song.sm", sm.text());
    auto file = smTools::SMFile::loadFile(tree.path("song/song.sm"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isValid);
    EXPECT_TRUE(file->isDouble);
    EXPECT_EQ(file->_fileData, sm.lines());
    // A file that cannot be read raises an exception, in contrast to one with bad content, which
    // comes back as an object marked invalid.
    EXPECT_THROW(smTools::SMFile::loadFile(tree.path("song/missing.sm")), engine::fs::Error);
}

} // namespace
