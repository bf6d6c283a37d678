// Replay files: the record written at song end, its layout, reading it back, the file name rule
// for hostile titles, and what happens when the file cannot be written or read.
#include "tests/support/temp_tree.hpp"

#include "engine/save/save.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/fs.hpp"
#include "engine/util/log.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/Replay.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/SongData.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Value;

// The working directory is a fresh folder holding "assets/replays/".
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so it is remembered here and put
        // back in TearDown().
        previous_ = std::filesystem::current_path();
        tree.mkdir("assets/replays");
        // Replay works with paths relative to the working directory, so being inside the temporary
        // tree decides where its files end up.
        std::filesystem::current_path(tree.root());
        // An empty save means no scroll speed is set, so records take their noteSpeed from the
        // chart, which is 2.5 below.
        engine::G::save().data() = Value::map();
        PlayState::SONG = std::make_shared<SongData>();
        PlayState::SONG->song = "Iron Will";
        PlayState::SONG->speed = 2.5;
        PlayState::isSM = false;
        PlayState::pathToSm.reset();
        PlayState::storyDifficulty = 2;
        // Written to the record as "sf".
        Conductor::safeFrames = 10;
    }
    void TearDown() override {
        // Has to come before the tree member is destroyed, since some systems refuse to remove a
        // directory that is still the current one.
        std::filesystem::current_path(previous_);
        engine::G::save().data() = Value::map();
        PlayState::SONG.reset();
        PlayState::storyDifficulty = 1;
        // The tests that install a sink let it refer to their own local lists, so it must not stay
        // in place for a later test.
        engine::setLogSink(nullptr);
    }

    // One press that hit a note and one with no note near it, so both forms of nearestNote, a list
    // and null, pass through writing and reading.
    static std::shared_ptr<Analysis> twoPresses() {
        auto analysis = std::make_shared<Analysis>();
        analysis->anaArray.emplace_back(990.5, Ana::NoteRef{1000, 2, 0}, true, "sick", 2);
        analysis->anaArray.emplace_back(3000, std::nullopt, false, "miss", 0);
        return analysis;
    }

    testing_assets::TempTree tree;
    // 2021-11-21 18:05:09.123 UTC.
    engine::clock::ManualClock clock{1637517909123.0};

private:
    std::filesystem::path previous_;
};

TEST_F(ReplayTest, WritesTheRecordWithoutIndentationAndReadsItBack) {
    engine::G::save().data().set("downscroll", true);
    Replay rep("na");
    auto analysis = twoPresses();
    // The rows mix whole, fractional and negative numbers to fix how each is written: 12.5 keeps
    // its fraction, while 1500 and -3 get no decimal point.
    rep.SaveReplay({{1000, 0, 2, 12.5}, {1500, -1, 1, -3}, {2000, 0, 3, -166}},
                   {"sick", "good", "miss"}, analysis);

    // SaveReplay() replaces the name given to the constructor with one made from the title and the
    // current time in milliseconds. The manual clock stands still, so the name is known
    // beforehand.
    EXPECT_EQ(rep.path, "replay-Iron Will-time1637517909123.tobrenReplay");
    // The stamp is in local time, so it is made with the same formatter. A fixed text would match
    // in one time zone only.
    const std::string stamp = engine::clock::formatLocalDateTime(1637517909123.0);
    // The whole file is compared as one string, which also fixes the order of the keys, the line
    // breaks and the absence of a line break at the end.
    const std::string expected = "{\n"
                                 "\"timestamp\": \"" +
                                 stamp +
                                 "\",\n"
                                 "\"noteSpeed\": 2.5,\n"
                                 "\"replayGameVer\": \"1.2\",\n"
                                 "\"songNotes\": [\n"
                                 "[\n1000,\n0,\n2,\n12.5\n],\n"
                                 "[\n1500,\n-1,\n1,\n-3\n],\n"
                                 "[\n2000,\n0,\n3,\n-166\n]\n"
                                 "],\n"
                                 "\"sf\": 10,\n"
                                 "\"sm\": false,\n"
                                 "\"ana\": {\n"
                                 "\"anaArray\": [\n"
                                 "{\n\"hitTime\": 990.5,\n\"nearestNote\": [\n1000,\n2,\n0\n],\n"
                                 "\"hit\": true,\n\"hitJudge\": \"sick\",\n\"key\": 2\n},\n"
                                 "{\n\"hitTime\": 3000,\n\"nearestNote\": null,\n"
                                 "\"hit\": false,\n\"hitJudge\": \"miss\",\n\"key\": 0\n}\n"
                                 "]\n"
                                 "},\n"
                                 "\"isDownscroll\": true,\n"
                                 "\"chartPath\": \"\",\n"
                                 "\"songDiff\": 2,\n"
                                 "\"songName\": \"Iron Will\",\n"
                                 "\"songJudgements\": [\n\"sick\",\n\"good\",\n\"miss\"\n]\n"
                                 "}";
    EXPECT_EQ(tree.read("assets/replays/" + rep.path), expected);

    // The current record is what the file holds, with the analysis kept as real records.
    const ReplayData& r = rep.replay;
    EXPECT_EQ(r.get("timestamp"), Value(stamp));
    EXPECT_EQ(r.get("noteSpeed"), Value(2.5));
    EXPECT_EQ(r.get("replayGameVer"), Value("1.2"));
    ASSERT_EQ(r.get("songNotes").size(), 3u);
    EXPECT_EQ(r.get("songNotes")[0], Value::list({1000, 0, 2, 12.5}));
    EXPECT_EQ(r.get("songNotes")[1][1], Value(-1));
    EXPECT_EQ(r.get("songNotes")[2][3], Value(-166));
    EXPECT_EQ(r.sf(), 10);
    EXPECT_EQ(r.get("sm"), Value(false));
    EXPECT_EQ(r.get("isDownscroll"), Value(true));
    EXPECT_EQ(r.get("chartPath"), Value(""));
    EXPECT_EQ(r.get("songDiff"), Value(2));
    EXPECT_EQ(r.get("songName"), Value("Iron Will"));
    EXPECT_EQ(r.get("songJudgements"), Value::list({"sick", "good", "miss"}));
    // Compares pointers: the current replay holds the very object passed in, not a copy. The same
    // data is also present as plain values, which the next checks read.
    EXPECT_EQ(r.ana, analysis);
    EXPECT_EQ(r.get("ana")["anaArray"][0]["nearestNote"], Value::list({1000, 2, 0}));
    EXPECT_TRUE(r.get("ana")["anaArray"][1]["nearestNote"].isNull());

    // Read back by name, the analysis is the file's plain record.
    auto loaded = Replay::LoadReplay(rep.path);
    EXPECT_EQ(loaded->replay.fields, r.fields);
    // A loaded replay has no Analysis object, only the plain values from the file. The analysis()
    // call below builds one from them.
    EXPECT_FALSE(loaded->replay.ana);
    const Analysis fromFile = loaded->replay.analysis();
    ASSERT_EQ(fromFile.anaArray.size(), 2u);
    EXPECT_EQ(fromFile.anaArray[0].hitTime, 990.5);
    EXPECT_EQ(fromFile.anaArray[0].nearestNote, (Ana::NoteRef{1000, 2, 0}));
    EXPECT_TRUE(fromFile.anaArray[0].hit);
    EXPECT_EQ(fromFile.anaArray[1].hitJudge, "miss");
    EXPECT_FALSE(fromFile.anaArray[1].nearestNote);
}

TEST_F(ReplayTest, AnEmptySongWritesEmptyLists) {
    Replay rep("na");
    rep.SaveReplay({}, {}, std::make_shared<Analysis>());
    const std::string text = tree.read("assets/replays/" + rep.path);
    // An empty list stays on one line, whereas a filled one puts its brackets and values on
    // separate lines.
    EXPECT_NE(text.find("\"songNotes\": [],\n"), std::string::npos);
    EXPECT_NE(text.find("\"ana\": {\n\"anaArray\": []\n},\n"), std::string::npos);
    // The last key, so no comma follows before the closing brace.
    EXPECT_NE(text.find("\"songJudgements\": []\n}"), std::string::npos);
    EXPECT_EQ(text.back(), '}');
}

TEST_F(ReplayTest, NoteSpeedIsTheSettingOnlyAboveOne) {
    struct Case {
        Value setting;
        // The speed expected in the record. 2.5 is the chart's own, used when the setting is null,
        // 1 or less, while 1.1 and 3 are recorded as they are.
        double written;
    };
    const Case cases[] = {
        {Value(), 2.5},    {Value(1), 2.5}, {Value(1.0), 2.5},
        {Value(1.1), 1.1}, {Value(3), 3},   {Value(0.5), 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toString());
        engine::G::save().data().set("scrollSpeed", c.setting);
        Replay rep("na");
        // A null analysis is accepted, so tests that don't look at the presses can leave it out.
        rep.SaveReplay({}, {}, nullptr);
        EXPECT_EQ(rep.replay.get("noteSpeed").toFloat(), c.written);
        // File names carry the time in milliseconds, so one millisecond is enough to give the next
        // case a file of its own.
        clock.advanceMs(1);
    }
}

TEST_F(ReplayTest, StepManiaSongsRecordTheirChart) {
    PlayState::isSM = true;
    PlayState::pathToSm = "assets/sm/Song A";
    Replay rep("na");
    rep.SaveReplay({}, {}, nullptr);
    EXPECT_EQ(rep.replay.get("sm"), Value(true));
    // The path is pathToSm with the chart's file name added after a slash. Nothing has to exist
    // there for the record to be written.
    EXPECT_EQ(rep.replay.get("chartPath"), Value("assets/sm/Song A/converted.json"));
}

TEST_F(ReplayTest, HostileTitlesStayInTheReplaysFolder) {
    struct Case {
        // A std::string can hold a zero byte. The title with one gives its length, 3 + 1 + 3 + 1 +
        // 3 + 1 + 4 + 1 = 17, because building it from the pointer alone would stop at the zero.
        std::string title;
        std::string name;
    };
    // Slashes, backslashes and control characters each become one underscore, while spaces and
    // dots stay: "/etc/passwd" gives "_etc_passwd". The dots can stay because the name begins with
    // "replay-" and has no separator left, so ".." never forms a path part of its own.
    const Case cases[] = {
        {"Spaced Out Song", "replay-Spaced Out Song-time7.tobrenReplay"},
        {"../../home/user/.bashrc", "replay-.._.._home_user_.bashrc-time7.tobrenReplay"},
        {"/etc/passwd", "replay-_etc_passwd-time7.tobrenReplay"},
        {"back\\slash", "replay-back_slash-time7.tobrenReplay"},
        {std::string("nul\0and\ttab\nline\x7f", 17), "replay-nul_and_tab_line_-time7.tobrenReplay"},
        {"..", "replay-..-time7.tobrenReplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fraction of the time is cut off, not rounded: 7.9 gives 7.
        EXPECT_EQ(Replay::fileName(c.title, 7.9), c.name);
    }

    PlayState::SONG->song = "../../escape/Song";
    Replay rep("na");
    rep.SaveReplay({{10, 0, 1, 5}}, {"sick"}, nullptr);
    EXPECT_EQ(rep.path.find('/'), std::string::npos);
    EXPECT_TRUE(tree.has("assets/replays/" + rep.path));
    // Two levels up from assets/replays is the root of the tree, which is where "../../escape"
    // would lead.
    EXPECT_FALSE(std::filesystem::exists(tree.path("escape")));
    // The record keeps the title as it is.
    EXPECT_EQ(rep.replay.get("songName"), Value("../../escape/Song"));
}

TEST_F(ReplayTest, AFailedWriteKeepsTheSongJustPlayed) {
    // SaveReplay() does not make the folder again. It logs one error and returns normally, and the
    // record stays in memory.
    std::filesystem::remove_all(tree.path("assets/replays"));
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    Replay rep("na");
    auto analysis = twoPresses();
    rep.SaveReplay({{1000, 0, 2, 12.5}}, {"sick"}, analysis);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(rep.replay.get("songName"), Value("Iron Will"));
    EXPECT_EQ(rep.replay.get("songNotes").size(), 1u);
    EXPECT_EQ(rep.replay.ana, analysis);
    // The path is set even though no file was written, so a path alone does not prove that the
    // file exists.
    EXPECT_EQ(rep.path, "replay-Iron Will-time1637517909123.tobrenReplay");
}

TEST_F(ReplayTest, AReplaysFolderLinkedOutOfTheGameGetsNothingWritten) {
    testing_assets::TempTree outside;
    // The real folder has to go first, since the link takes its name.
    std::filesystem::remove_all(tree.path("assets/replays"));
    tree.symlink(outside.root(), "assets/replays");
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    Replay rep("na");
    rep.SaveReplay({{1000, 0, 2, 12.5}}, {"sick"}, twoPresses());
    // Opening a file through the link would succeed, so the write has to be refused beforehand by
    // looking at where the folder really leads.
    EXPECT_TRUE(std::filesystem::is_empty(outside.root()));
    ASSERT_EQ(errors.size(), 1u);
    // The wording tells this refusal apart from an ordinary failed write, which would also log one
    // error.
    EXPECT_NE(errors[0].find("outside"), std::string::npos) << errors[0];
    // The song just played stays the current replay.
    EXPECT_EQ(rep.replay.get("songNotes").size(), 1u);
}

TEST_F(ReplayTest, LoadingNeverFailsVisibly) {
    // Cut off inside a string, so it does not parse at all. The next file is valid JSON but a list
    // instead of an object.
    tree.write("assets/replays/broken.tobrenReplay", "{\"songName\": \"half");
    tree.write("assets/replays/list.tobrenReplay", "[1, 2]");
    // A readable record two levels above the replays folder. If the "../../" name below were
    // followed, the song name would read "outside" instead of the default.
    tree.write("outside.tobrenReplay", "{\"songName\": \"outside\"}");
    for (std::string name : {"missing.tobrenReplay", "broken.tobrenReplay", "list.tobrenReplay",
                             "../../outside.tobrenReplay", ""}) {
        SCOPED_TRACE(name);
        auto rep = Replay::LoadReplay(name);
        // The name asked for is kept even when nothing could be loaded under it.
        EXPECT_EQ(rep->path, name);
        EXPECT_EQ(rep->replay.get("songName"), Value("No Song Found"));
        EXPECT_EQ(rep->replay.get("songDiff"), Value(1));
        EXPECT_EQ(rep->replay.get("replayGameVer"), Value(Replay::version));
        EXPECT_EQ(rep->replay.get("noteSpeed"), Value(1.5));
        // The default record is stamped with the current time of the clock.
        EXPECT_EQ(rep->replay.get("timestamp"),
                  Value(engine::clock::formatLocalDateTime(1637517909123.0)));
        EXPECT_TRUE(rep->replay.analysis().anaArray.empty());
    }
    // Keys a file leaves out read as null.
    tree.write("assets/replays/short.tobrenReplay", "{\"sf\": 6}");
    auto rep = Replay::LoadReplay("short.tobrenReplay");
    EXPECT_EQ(rep->replay.sf(), 6);
    EXPECT_TRUE(rep->replay.get("songNotes").isNull());
}

TEST(ReplaySafeZone, WholeMillisecondsOfTheSafeFrames) {
    // A frame lasts 1000 / 60 ms and the result is cut to whole milliseconds: 10 frames are 166.67
    // and give 166. Six frames are exactly 100, so a calculation that ended slightly below would
    // show up as 99.
    EXPECT_EQ(ReplayData::safeZoneMs(10), 166);
    EXPECT_EQ(ReplayData::safeZoneMs(6), 100);
    EXPECT_EQ(ReplayData::safeZoneMs(1), 16);
    EXPECT_EQ(ReplayData::safeZoneMs(0), 0);
}

} // namespace
