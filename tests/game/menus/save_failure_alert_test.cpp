// A score that cannot be written is kept in memory, the player is told once per session, and a
// later flush that succeeds writes it.
#include "game/menus/SaveFailureAlert.hpp"
#include "menu_fixture.hpp"

namespace {

using menus_test::MenuTest;

class SaveFailureAlertTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        save_failure_alert::reset();
        save_failure_alert::install();
        engine::G::save().setBaseFolder(saves.root());
    }
    void TearDown() override {
        engine::G::save().setWriteFailureListener({});
        engine::G::save().setBaseFolder("");
        save_failure_alert::reset();
        MenuTest::TearDown();
    }
    testing_assets::TempTree saves;
};

TEST_F(SaveFailureAlertTest, APlayerIsToldOnceAndTheScoreIsWrittenWhenItCanBe) {
    // A file where the slot's folder should be fails every write, as a read-only folder does.
    saves.write("profile", "not a folder");
    ASSERT_TRUE(engine::G::save().bind("slot", "profile"));
    Highscore::saveScore("warmup", 1200, 2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Progress not saved"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("profile"), std::string::npos) << "names the reason: " << alerts[0];
    EXPECT_TRUE(save_failure_alert::shown());

    // A second failing flush, of another kind, does not interrupt the player again.
    Highscore::saveScore("volatile", 900, 2);
    std::filesystem::remove(saves.path("profile"));
    std::filesystem::create_directories(saves.path("profile/slot.json"));
    Highscore::saveScore("xbeat", 700, 2);
    EXPECT_EQ(alerts.size(), 1u);

    // Once writing works again, the next flush (the exit's included) writes everything kept.
    std::filesystem::remove_all(saves.path("profile"));
    EXPECT_TRUE(engine::G::save().flush());
    engine::Save reader;
    reader.setBaseFolder(saves.root());
    ASSERT_TRUE(reader.bind("slot", "profile"));
    EXPECT_EQ(reader.data()["songScores"]["warmup-hard"], engine::Value(1200));
    EXPECT_EQ(reader.data()["songScores"]["volatile-hard"], engine::Value(900));
    EXPECT_EQ(reader.data()["songScores"]["xbeat-hard"], engine::Value(700));
    EXPECT_EQ(alerts.size(), 1u);
}

TEST(SaveFailureAlertText, NamesTheReasonAndThatTheDataIsKept) {
    const std::string text =
        save_failure_alert::message("Could not create /x: Read-only file system");
    EXPECT_NE(text.find("Read-only file system"), std::string::npos);
    EXPECT_NE(text.find("kept"), std::string::npos);
}

} // namespace
