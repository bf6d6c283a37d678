/*
 * Feeds StepMania text to SMFile and checks the parsed header, the tempo segments and the
 * converted chart. Parsing fills the static list TimingStruct::AllTimings, from which note times
 * are worked out, so each file is converted before the next one is parsed. Rejected files are
 * converted too, and have to give an empty chart.
 */
#include "engine/util/fs.hpp"
#include "engine/util/json.hpp"
#include "engine/util/str.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Song.hpp"
#include "game/shell/SongData.hpp"
#include "game/shell/TimingStruct.hpp"
#include "menu_fixture.hpp"

#include <cmath>

namespace {

using menus_test::MenuTest;

// Lays out a file as the parser expects it: header, a comment line that opens the notes section,
// the five lines after #NOTES:, then the rows. The caller supplies the colon after the step type.
// Splitting at "\n" alone leaves a "\r" on each line when eol is CR LF.
std::vector<std::string> fileLines(const std::string& header, const std::string& steps,
                                   const std::string& rows, const std::string& eol = "\n") {
    std::string text = header + eol + eol + "//---------------" + eol + "#NOTES:" + eol + "     " +
                       steps + eol + "     :" + eol + "     Beginner:" + eol + "     1:" + eol +
                       "     0,0,0,0,0:" + eol + rows;
    return engine::str::split(text, "\n");
}

const std::string header120 = "#TITLE:Test;\n#MUSIC:song.ogg;\n#OFFSET:0;\n#BPMS:0=120;";

class StepManiaImportTest : public MenuTest {
protected:
    // Converts into the temporary folder and parses the returned text, handing back only its
    // "song" object.
    engine::Value convert(const smTools::SMFile& file) {
        return engine::json::parse(file.convertToZestrel(out.path("converted.json")))["song"];
    }
    testing_assets::TempTree out;
};

TEST_F(StepManiaImportTest, HeaderAndTempoSegments) {
    smTools::SMFile file(fileLines("#TITLE:Two:Parts;\n#MUSIC:my song.OGG;\n#OFFSET:-0.1;\n"
                                   "#BPMS:0=120,16=180;",
                                   "dance-single:", "1000\r\n;\r\n", "\r\n"));
    EXPECT_TRUE(file.isValid);
    // The title ends at its second colon. The music name gets "_" for its space, and its
    // upper-case extension is still accepted.
    EXPECT_EQ(file.header.TITLE, "Two");
    EXPECT_EQ(file.header.MUSIC, "my_song.OGG");
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    const auto& a = *TimingStruct::AllTimings[0];
    const auto& b = *TimingStruct::AllTimings[1];
    // The offset changes sign: -0.1 in the file starts the first segment at 0.1 s.
    EXPECT_DOUBLE_EQ(a.startTime, 0.1);
    EXPECT_DOUBLE_EQ(a.endBeat, 16);
    // 16 beats at 120 bpm last 16 * 60 / 120 = 8 s. The next segment therefore starts at 0.1 + 8 =
    // 8.1 s and, with four steps to a beat, at step 64.
    EXPECT_DOUBLE_EQ(a.length, 8);
    EXPECT_DOUBLE_EQ(b.startBeat, 16);
    EXPECT_DOUBLE_EQ(b.startTime, 8.1);
    EXPECT_EQ(b.startStep, 64);
    ASSERT_EQ(file.header.changeEvents.size(), 2u);
    EXPECT_EQ(file.header.changeEvents[0].name, "0SM");
    EXPECT_EQ(file.header.changeEvents[1].name, "16SM");
    EXPECT_DOUBLE_EQ(file.header.tempoAt(8), 120);
    // A change applies from its own beat onward, and beats before 0 use the first tempo.
    EXPECT_DOUBLE_EQ(file.header.tempoAt(16), 180);
    EXPECT_DOUBLE_EQ(file.header.tempoAt(-2), 120);
    // CR LF rows keep their "\r" as one more note character.
    ASSERT_EQ(file.measures.size(), 1u);
    EXPECT_EQ(file.measures[0].notes.back().data, "\r");
}

TEST_F(StepManiaImportTest, RejectedFilesAreReportedAndWrittenEmpty) {
    struct Case {
        std::string header, steps, rows, alert;
    };
    // "Many" has two #NOTES: lines in its header and fileLines adds the third. The first two cases
    // also lack the colon after the step type, yet expect a single alert, so the first failed
    // check has to end the checking.
    const std::vector<Case> cases{
        {"#TITLE:Many;\n#MUSIC:a.ogg;\n#OFFSET:0;\n#BPMS:0=120;\n#NOTES:\n#NOTES:", "dance-single",
         "", "SM File loading (Many): The chart must only have 1 difficulty, this one has 3"},
        {"#TITLE:Mp3;\n#MUSIC:a.mp3;\n#OFFSET:0;\n#BPMS:0=120;", "dance-single", "",
         "SM File loading (Mp3): The music MUST be an OGG File, make sure the sm file has the "
         "right music property."},
        {"#TITLE:Pump;\n#MUSIC:a.ogg;\n#OFFSET:0;\n#BPMS:0=120;", "pump-single:", "",
         "SM File loading (Pump): The file you are loading is neither a Dance Double chart or a "
         "Dance Single chart"},
        {"#TITLE:Colonless;\n#MUSIC:a.ogg;\n#OFFSET:0;\n#BPMS:0=120;", "dance-double", "",
         "SM File loading (Colonless): The file you are loading is neither a Dance Double chart "
         "or a Dance Single chart"},
    };
    for (const Case& c : cases) {
        alerts.clear();
        smTools::SMFile file(fileLines(c.header, c.steps, c.rows));
        EXPECT_FALSE(file.isValid) << c.alert;
        EXPECT_EQ(alerts, (std::vector<std::string>{c.alert}));
        engine::Value song = convert(file);
        EXPECT_TRUE(song["notes"].empty());
        EXPECT_EQ(song["chartVersion"], engine::Value(""));
    }
    // No comment line: no notes section.
    alerts.clear();
    smTools::SMFile noNotes(engine::str::split(header120, "\n"));
    EXPECT_FALSE(noNotes.isValid);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(StepManiaImportTest, ConversionTimesNotesFromTheTempoSegments) {
    // Four rows to a measure put one row on each beat, which lasts 500 ms at 120 bpm. "1" is a
    // tap, "2" starts a hold and "3" ends it; the "M" and "F" of the last row must produce no
    // notes.
    smTools::SMFile file(fileLines(
        header120, "dance-single:", "1000\n0000\n2000\n0000\n,\n1000\n0000\n3000\nM00F\n;\n"));
    ASSERT_TRUE(file.isValid);
    engine::Value song = convert(file);
    ASSERT_EQ(song["notes"].size(), 2u);
    const engine::Value& first = song["notes"][0];
    const engine::Value& second = song["notes"][1];
    EXPECT_EQ(first["mustHitSection"], engine::Value(true));
    EXPECT_EQ(first["lengthInSteps"], engine::Value(16));
    EXPECT_EQ(first["startTime"], engine::Value(0));
    EXPECT_EQ(first["endTime"], engine::Value(2000));
    // A section ends where the next one starts, so the last one has no end time.
    EXPECT_TRUE(second["endTime"].isNull());
    // Notes start with time in ms, lane and hold length, and end with the beat. The hold runs from
    // beat 2 (1000 ms) to beat 6 (3000 ms), hence length 2000. It is stored in the section where
    // it ends, after that section's tap, so times within a section need not ascend.
    EXPECT_EQ(first["sectionNotes"], engine::json::parse("[[0, 0, 0, 0, 0]]"));
    // The hold starting at beat 2 ends in the second measure's third row (beat 6).
    EXPECT_EQ(second["sectionNotes"],
              engine::json::parse("[[2000, 0, 0, 0, 4], [1000, 0, 2000, 0, 2]]"));
    EXPECT_EQ(song["chartVersion"], engine::Value(Song::latestChart));
    EXPECT_EQ(song["player1"], engine::Value("hero"));
    EXPECT_EQ(song["validScore"], engine::Value(false));
    // The game reads the text back as a chart.
    auto chart = Song::loadFromJsonRAW(engine::fs::getContent(out.path("converted.json")));
    EXPECT_EQ(chart->song, "Test");
    EXPECT_DOUBLE_EQ(chart->bpm, 120);
}

TEST_F(StepManiaImportTest, DoubleChartsBelongToNoSideAndTempoChangesCount) {
    // Five empty measures of four beats come first, so the single row of the sixth falls on beat
    // 20. Its "1" is the sixth character, which gives lane 5.
    smTools::SMFile file(fileLines("#TITLE:D;\n#MUSIC:a.ogg;\n#OFFSET:0;\n#BPMS:0=120,16=180;",
                                   "dance-double:", ",\n,\n,\n,\n,\n00000100\n;\n"));
    ASSERT_TRUE(file.isValid);
    EXPECT_TRUE(file.isDouble);
    engine::Value song = convert(file);
    ASSERT_EQ(song["notes"].size(), 6u);
    EXPECT_EQ(song["notes"][5]["mustHitSection"], engine::Value(false));
    const engine::Value& note = song["notes"][5]["sectionNotes"][0];
    EXPECT_EQ(note[1], engine::Value(5));
    // Beat 20: 8 s to beat 16, then four beats at 180.
    EXPECT_NEAR(note[0].toFloat(), 8000 + 4 * 60.0 / 180 * 1000, 1e-6);
    // One event for each of the two tempo segments, the opening one included.
    EXPECT_EQ(song["eventObjects"].size(), 2u);
}

} // namespace
