/*
 * Writes replay records into the test's game folder, opens the replay list on them and checks the
 * rows, the highlight and what accepting a row leaves in PlayState. Files have to be written
 * before the list is opened, since the rows are read right after its first step. An accepted
 * replay leaves rep, loadRep and the song set; a refused one leaves rep and loadRep unset and
 * stays on the list. PlayState's members are static, so the tests read the outcome there and not
 * from the list.
 */
#include "stepmania_fixture.hpp"

#include "engine/text/text.hpp"
#include "engine/util/json.hpp"
#include "game/options/OptionsMenu.hpp"
#include "game/overlays/LoadReplayState.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/SongData.hpp"

namespace {

using stepmania_test::GameFolderTest;

// The defaults describe a current, normal-difficulty replay of a chart. The helpers below fill it
// by position, so the field order matters. Difficulties 0, 1 and 2 show in the list as EASY,
// NORMAL and HARD.
struct ReplayFile {
    std::string songName = "relinked";
    int32_t songDiff = 1;
    std::string version = Replay::version;
    bool sm = false;
    std::string chartPath;
};

ReplayFile chartReplay(std::string songName, int32_t songDiff = 1,
                       std::string version = Replay::version) {
    return {std::move(songName), songDiff, std::move(version), false, ""};
}

// The version is always the current one, so a refusal in these tests comes from the song name or
// the path.
ReplayFile smReplay(std::string songName, std::string chartPath) {
    return {std::move(songName), 1, Replay::version, true, std::move(chartPath)};
}

class ReplayListTest : public GameFolderTest {
protected:
    // Writes a replay the way the song end names it, `epochMs` after 1970.
    std::string writeReplay(const ReplayFile& r, double epochMs) {
        // The time goes into the file name only. Every record carries the same "timestamp" text,
        // so the order of the rows cannot come from there.
        const std::string name = Replay::fileName(r.songName, epochMs);
        engine::Value record = engine::Value::map({{"timestamp", "2026-12-31 10:00:00"},
                                                   {"songName", r.songName},
                                                   {"songDiff", r.songDiff},
                                                   {"replayGameVer", r.version},
                                                   {"sm", r.sm},
                                                   {"chartPath", r.chartPath},
                                                   {"sf", 10},
                                                   {"isDownscroll", false}});
        folder.write("assets/replays/" + name, engine::json::stringify(record));
        return name;
    }
    std::shared_ptr<LoadReplayState> openList() {
        auto list = start<LoadReplayState>();
        // One step lets the new state come up before its rows are read.
        game->step();
        return list;
    }
    static std::vector<std::string> rowTexts(const LoadReplayState& list) {
        std::vector<std::string> rows;
        for (const auto& line : list.grpControls->members()) {
            rows.push_back(line->text);
        }
        return rows;
    }
    // Accept on the highlighted row.
    void accept() { tap({engine::Key::ENTER}); }
};

// The placeholder is a row without a file behind it: actualNames stays empty, and accept has
// nothing to load.
TEST_F(ReplayListTest, AnEmptyFolderListsNoReplaysAndAcceptDoesNothing) {
    auto list = openList();
    EXPECT_EQ(rowTexts(*list), std::vector<std::string>{"No Replays..."});
    EXPECT_TRUE(list->actualNames.empty());
    EXPECT_NE(list->poggerDetails->text().find("Song: No Song Found"), std::string::npos);
    EXPECT_NE(list->poggerDetails->text().find("(Latest)"), std::string::npos);
    EXPECT_EQ(soundsNamed("scrollMenu"), 1);
    accept();
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::rep);
    // The same object is still current, so accept did not even reopen the list.
    EXPECT_EQ(current<LoadReplayState>(), list);
}

TEST_F(ReplayListTest, NewestFirstAndTheHighlightWrapsBothWays) {
    // Written neither in time order nor in reverse, so neither writing order gives the expected
    // rows. By time the order is Overtime (3000000), middle (2000000), old (1000000).
    writeReplay(chartReplay("old", 0), 1000000);
    writeReplay(chartReplay("Overtime", 2), 3000000);
    writeReplay(chartReplay("middle", 1, "0.9"), 2000000);
    folder.write("assets/replays/damaged.tobrenReplay", "{ not json");
    auto list = openList();
    // A song named with "time" keeps its name; a file without a time goes last and reads as
    // an empty record.
    EXPECT_EQ(rowTexts(*list),
              (std::vector<std::string>{"replay-Overtime- HARD", "replay-middle- NORMAL",
                                        "replay-old- EASY", "damaged.tobrenReplay NORMAL"}));
    EXPECT_EQ(list->curSelected, 0);
    EXPECT_NE(list->poggerDetails->text().find("Song: Overtime"), std::string::npos);

    tap({engine::Key::UP});
    // Up from row 0 of four wraps to row 3, the damaged file; down from there returns to 0.
    EXPECT_EQ(list->curSelected, 3);
    EXPECT_NE(list->poggerDetails->text().find("Song: No Song Found"), std::string::npos);
    tap({engine::Key::DOWN});
    EXPECT_EQ(list->curSelected, 0);
    tap({engine::Key::DOWN});
    EXPECT_NE(list->poggerDetails->text().find("Replay Version: 0.9 (OUTDATED not useable!)"),
              std::string::npos);
    const auto& rows = list->grpControls->members();
    // targetY counts from the highlighted row, so the selected one is at 0. It is also the only
    // one of the two at full opacity.
    EXPECT_EQ(rows[1]->targetY, 0);
    EXPECT_EQ(rows[1]->alpha(), 1);
    EXPECT_EQ(rows[0]->alpha(), 0.6);
}

// Such a replay is listed like the others; the version counts only on accept, and no alert is
// shown.
TEST_F(ReplayListTest, AnOutdatedReplayIsRefusedSilentlyAndClearsThePlayback) {
    writeReplay(chartReplay("relinked", 1, "0.9"), 1000000);
    openList();
    accept();
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_TRUE(recorder.alerts.empty());
    EXPECT_TRUE(current<LoadReplayState>());
}

TEST_F(ReplayListTest, AReplayOfAChartSetsUpThePlaybackAndStartsTheSong) {
    writeReplay(chartReplay("relinked", 2), 1000000);
    openList();
    accept();
    // The streamed text is evaluated only when the check fails, and then there is an alert for
    // front() to return.
    EXPECT_TRUE(recorder.alerts.empty()) << recorder.alerts.front();
    EXPECT_TRUE(PlayState::loadRep);
    ASSERT_TRUE(PlayState::rep);
    EXPECT_EQ(PlayState::rep->replay.get("songName").asString(), "relinked");
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "relinked");
    EXPECT_FALSE(PlayState::isSM);
    EXPECT_FALSE(PlayState::isStoryMode);
    // Comes from the record's songDiff, which is why the replay is written with 2 and not the
    // default 1.
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 0);
}

TEST_F(ReplayListTest, ChartKeysAndWeeksOfReplayedSongs) {
    // Hyphen or space, capital or not, the four spellings must lead to one chart, with "-hard"
    // added for difficulty 2.
    for (const char* name : {"Duel-Time", "duel-time", "Duel Time", "duel time"}) {
        EXPECT_EQ(Highscore::formatSong(LoadReplayState::chartKey(name), 2), "Dueltime-hard")
            << name;
    }
    // The first name is shortened to one word, while the second only gets a hyphen for its space.
    EXPECT_EQ(LoadReplayState::chartKey("Metro Nice"), "Metro");
    EXPECT_EQ(LoadReplayState::chartKey("Silk Sheets"), "Silk-Sheets");
    auto list = openList();
    EXPECT_EQ(list->getWeekNumbFromSong("Dueltime"), 1);
    // The week lookup is case-sensitive: the lower-case spelling below gives 0 instead of 5.
    EXPECT_EQ(list->getWeekNumbFromSong("Frost-Hollow"), 5);
    EXPECT_EQ(list->getWeekNumbFromSong("frost-hollow"), 0);
    EXPECT_EQ(list->songs[14]->songCharacter, "ghoul-winter");
    EXPECT_EQ(list->songs[3]->songCharacter, "imps");
}

TEST_F(ReplayListTest, AReplayWhoseChartIsMissingIsRefusedWithAnAlert) {
    writeReplay(chartReplay("Duel Time", 2), 1000000);
    openList();
    accept();
    EXPECT_EQ(recorder.alerts,
              std::vector<std::string>{"Replays: Failed to load the song! Does the JSON exist?"});
    // Both must be unset after the failed load, or a song started later would run as a playback.
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_TRUE(current<LoadReplayState>());
}

TEST_F(ReplayListTest, AStepManiaReplayReadsItsConvertedChartAndItsFile) {
    // A song named with spaces keeps its file under the "_" name.
    folder.write("assets/sm/spaced/my_song.sm", folder.read("assets/sm/demo/demo.sm"));
    // The replay refers to a converted chart, so the file is converted first, into the same folder
    // as its .sm file.
    auto sm = smTools::SMFile::loadFile(folder.path("assets/sm/spaced/my_song.sm"));
    sm->convertToZestrel(folder.path("assets/sm/spaced/converted.json"));
    writeReplay(smReplay("my song", "assets/sm/spaced/converted.json"), 1000000);
    openList();
    accept();
    EXPECT_TRUE(recorder.alerts.empty()) << recorder.alerts.front();
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_TRUE(PlayState::isSM);
    // The folder is the chart path without its file name. The .sm file is then looked up there by
    // song name, "my song" becoming my_song.sm.
    EXPECT_EQ(PlayState::pathToSm, "assets/sm/spaced/");
    ASSERT_TRUE(PlayState::sm);
    EXPECT_TRUE(PlayState::sm->isValid);
    ASSERT_TRUE(PlayState::SONG);
    // The title comes from the copied file's content, not from the replay's song name.
    EXPECT_EQ(PlayState::SONG->song, "demo");
    EXPECT_FALSE(PlayState::SONG->notes.empty());
}

TEST_F(ReplayListTest, StepManiaReplaysThatNameNoSongOfTheGameAreRefused) {
    const std::string missingFolder = "SM Replays: The SM file in this replay does not exist!";
    struct Case {
        const char* what;
        ReplayFile replay;
        std::string alert;
    };
    // The first four rows fail on the chart path, even though the demo folder and its demo.sm
    // exist. The last two have an accepted path and fail on the song name; "../demo/demo" is
    // refused although it would lead back to a real file. The double slash in those alerts is part
    // of the expected text.
    const std::vector<Case> cases{
        {"a folder that is not there", smReplay("demo", "assets/sm/gone/converted.json"),
         missingFolder},
        {"a chart path that leaves the folder",
         smReplay("demo", "assets/sm/../../manifest/converted.json"), missingFolder},
        {"an absolute chart path", smReplay("demo", "/tmp/converted.json"), missingFolder},
        {"another file than the converted chart", smReplay("demo", "assets/sm/demo/demo.sm"),
         missingFolder},
        {"a song name that is no file of the folder",
         smReplay("nothing here", "assets/sm/demo/converted.json"),
         "SM Replays: Make sure that the SM file is called assets/sm/demo//nothing_here.sm!\nAs "
         "I couldn't read it."},
        {"a song name that climbs out of the folder",
         smReplay("../demo/demo", "assets/sm/demo/converted.json"),
         "SM Replays: Make sure that the SM file is called assets/sm/demo//../demo/demo.sm!\nAs "
         "I couldn't read it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the new replay as the only row, so it is the highlighted one when accept is
        // pressed.
        for (const auto& file :
             std::filesystem::directory_iterator(folder.path("assets/replays"))) {
            std::filesystem::remove(file.path());
        }
        writeReplay(c.replay, 1000000);
        recorder.alerts.clear();
        // Static state that an earlier case could have set; cleared so the check below speaks for
        // this case alone.
        PlayState::isSM = false;
        openList();
        accept();
        EXPECT_EQ(recorder.alerts, std::vector<std::string>{c.alert});
        EXPECT_FALSE(PlayState::rep);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_FALSE(PlayState::isSM);
        EXPECT_TRUE(current<LoadReplayState>());
    }
}

TEST_F(ReplayListTest, BackLeadsToTheOptionsMenu) {
    openList();
    tap({engine::Key::ESCAPE});
    // Steps until the menu is current, as leaving the list may take more than one frame.
    EXPECT_TRUE(stepUntil([&] { return current<OptionsMenu>() != nullptr; }));
}

} // namespace
