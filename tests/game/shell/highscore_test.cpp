/*
 * Follows scores and combos from the static maps in Highscore to the save record and on to the
 * slot's file. A save call updates the map and flushes when the result is better, load() fills the
 * maps from the record, and the tests read the file back to see what was really written. The
 * fixture binds a separate save slot and empties the maps around each test, since both are global
 * state.
 */
#include "engine/save/save.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Highscore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class HighscoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run in parallel processes; each gets a slot folder of its own.
        folder = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "highscore-save" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left behind, so the file checks see only this test's writes.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
        // The folder has to be set before bind(), so that the slot opens there.
        engine::G::save().setBaseFolder(folder.string());
        ASSERT_TRUE(engine::G::save().bind("scores"));
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
    }
    void TearDown() override {
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
        engine::G::save().data().clear();
        engine::G::save().setBaseFolder("");
        engine::setLogSink({});
    }

    static engine::Value& data() { return engine::G::save().data(); }

    // What the slot's file holds, as the next run would read it.
    engine::Value onDisk() const {
        // Reads the file itself and not the record in memory, which would show values that were
        // never flushed. A missing or empty file gives a null value.
        std::ifstream file(engine::G::save().path());
        std::ostringstream text;
        text << file.rdbuf();
        // Typed parsing keeps whole numbers as integers, so they can be compared with values such
        // as engine::Value(1000).
        return text.str().empty() ? engine::Value()
                                  : engine::json::parse(text.str(), engine::json::Numbers::Typed);
    }

    // An unflushed marker shows whether a later call flushed the record.
    void markUnflushed() { data().set("marker", true); }
    bool flushedSinceMark() const { return onDisk()["marker"].toBool(); }

    fs::path folder;
};

TEST_F(HighscoreTest, SongAndWeekKeys) {
    EXPECT_EQ(Highscore::formatSong("Warmup", 0), "Warmup-easy");
    EXPECT_EQ(Highscore::formatSong("Warmup", 1), "Warmup");
    EXPECT_EQ(Highscore::formatSong("Warmup", 2), "Warmup-hard");
    // Difficulties other than 0 and 2 add no suffix, so 5 and -1 share the key of the normal one.
    EXPECT_EQ(Highscore::formatSong("Warmup", 5), "Warmup");
    EXPECT_EQ(Highscore::formatSong("Duel Time", -1), "Duel Time");

    Highscore::saveWeekScore(2, 5000, 2);
    // A week is stored among the songs under "week" plus its number, with the same suffix rule.
    EXPECT_EQ(Highscore::songScores.at("week2-hard"), 5000);
    EXPECT_EQ(Highscore::getWeekScore(2, 2), 5000);
    EXPECT_EQ(onDisk()["songScores"]["week2-hard"], engine::Value(5000));
}

TEST_F(HighscoreTest, OnlyABetterScoreIsStoredAndFlushed) {
    Highscore::saveScore("Warmup", 1000, 1);
    EXPECT_EQ(onDisk()["songScores"]["Warmup"], engine::Value(1000));

    // The marker sits in memory until something flushes the record. An equal or lower score must
    // not do that, nor may reading a score that exists, so the marker stays off the disk until
    // 1001 is saved.
    markUnflushed();
    Highscore::saveScore("Warmup", 1000, 1);
    Highscore::saveScore("Warmup", 999, 1);
    EXPECT_EQ(Highscore::getScore("Warmup", 1), 1000);
    EXPECT_FALSE(flushedSinceMark());

    Highscore::saveScore("Warmup", 1001, 1);
    EXPECT_TRUE(flushedSinceMark());
    EXPECT_EQ(onDisk()["songScores"]["Warmup"], engine::Value(1001));
}

TEST_F(HighscoreTest, BotPlaySavesNothing) {
    data().set("botplay", true);
    Highscore::saveScore("Warmup", 1000, 1);
    Highscore::saveWeekScore(1, 1000, 1);
    Highscore::saveCombo("Warmup", "(MFC) AAAAA", 1);
    EXPECT_TRUE(Highscore::songScores.empty());
    EXPECT_TRUE(Highscore::songCombos.empty());
    // Setting botplay changes the record without flushing it, so a null file proves that none of
    // the three calls wrote to disk.
    EXPECT_TRUE(onDisk().isNull());
}

TEST_F(HighscoreTest, ComboRanksOnlyImprove) {
    struct Case {
        const char* combo;
        int32_t rank;
    };
    // Ranks compare by exact text. Lower case "mfc" and names outside the ranking get 0, the same
    // as "Clear".
    const Case ranks[] = {{"MFC", 4},   {"GFC", 3}, {"FC", 2}, {"SDCB", 1},
                          {"Clear", 0}, {"N/A", 0}, {"", 0},   {"mfc", 0}};
    for (const auto& c : ranks) {
        EXPECT_EQ(Highscore::getComboInt(c.combo), c.rank) << c.combo;
    }

    // Only the name inside the brackets is kept: "(GFC) AA:" is stored as "GFC". An equal rank or
    // a lower one, such as FC with 2 against 3, leaves the entry alone.
    Highscore::saveCombo("Warmup", "(GFC) AA:", 2);
    EXPECT_EQ(Highscore::getCombo("Warmup", 2), "GFC");
    Highscore::saveCombo("Warmup", "(GFC) AA.", 2);
    Highscore::saveCombo("Warmup", "(FC) A.", 2);
    EXPECT_EQ(Highscore::getCombo("Warmup", 2), "GFC");
    Highscore::saveCombo("Warmup", "(MFC) AAAA", 2);
    EXPECT_EQ(Highscore::getCombo("Warmup", 2), "MFC");
    EXPECT_EQ(onDisk()["songCombos"]["Warmup-hard"], engine::Value("MFC"));

    // With no entry yet, even rank 0 is stored. This differs from the "Looked" case below, where
    // an entry already exists.
    Highscore::saveCombo("Fresh", "Clear", 0);
    EXPECT_EQ(Highscore::getCombo("Fresh", 0), "Clear");
    Highscore::saveCombo("NA", "N/A", 0);
    EXPECT_EQ(Highscore::getCombo("NA", 0), "N/A");

    // An empty entry left by an earlier look-up ranks the same as "Clear".
    EXPECT_EQ(Highscore::getCombo("Looked", 0), "");
    // Rank 0 does not beat rank 0, so the empty text stays. Looking up a combo before saving one
    // can therefore change what is kept.
    Highscore::saveCombo("Looked", "(Clear) C", 0);
    EXPECT_EQ(Highscore::getCombo("Looked", 0), "");
}

TEST_F(HighscoreTest, ReadingAMissingEntryCreatesAndSavesIt) {
    // A look-up has a side effect: it adds a 0 or an empty text under the key and flushes it.
    EXPECT_EQ(Highscore::getScore("Never Played", 2), 0);
    EXPECT_EQ(onDisk()["songScores"]["Never Played-hard"], engine::Value(0));
    EXPECT_EQ(Highscore::getCombo("Never Played", 2), "");
    EXPECT_EQ(onDisk()["songCombos"]["Never Played-hard"], engine::Value(""));
}

TEST_F(HighscoreTest, LoadTakesOnlyTheMapsTheSaveHolds) {
    Highscore::songCombos["Kept"] = "FC";
    // The record has no songCombos here, so the combos in memory must survive the load. Stored
    // fractions are cut, 3.9 to 3.
    data().set("songScores", engine::Value::map({{"Warmup", 1200}, {"Old", 3.9}}));
    Highscore::load();
    EXPECT_EQ(Highscore::songScores.size(), 2u);
    EXPECT_EQ(Highscore::songScores.at("Warmup"), 1200);
    EXPECT_EQ(Highscore::songScores.at("Old"), 3);
    EXPECT_EQ(Highscore::songCombos.at("Kept"), "FC");

    data().set("songCombos", engine::Value::map({{"Warmup", "SDCB"}}));
    // A number where a map belongs is passed over and the loaded scores stay. The valid combos map
    // replaces the old one whole, so "Kept" is gone and the size is 1.
    data().set("songScores", 7);
    Highscore::load();
    EXPECT_EQ(Highscore::songCombos.size(), 1u);
    EXPECT_EQ(Highscore::songCombos.at("Warmup"), "SDCB");
    EXPECT_EQ(Highscore::songScores.at("Warmup"), 1200);
}

TEST_F(HighscoreTest, DamagedStoredEntriesNeverBlockANewBest) {
    // Null or text in place of a score must load without failing and then lose to any real result,
    // here 10 and 20. A null combo likewise gives way to SDCB.
    data().set("songScores", engine::Value::map({{"Warmup", nullptr}, {"Other", "lots"}}));
    data().set("songCombos", engine::Value::map({{"Warmup", nullptr}}));
    Highscore::load();
    Highscore::saveScore("Warmup", 10, 1);
    Highscore::saveScore("Other", 20, 1);
    Highscore::saveCombo("Warmup", "(SDCB) B", 1);
    EXPECT_EQ(Highscore::getScore("Warmup", 1), 10);
    EXPECT_EQ(Highscore::getScore("Other", 1), 20);
    EXPECT_EQ(Highscore::getCombo("Warmup", 1), "SDCB");
    EXPECT_EQ(onDisk()["songScores"]["Warmup"], engine::Value(10));
}

} // namespace
