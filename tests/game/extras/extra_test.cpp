/*
 * Checks the Extra menu: how it builds its list from a text file and the StepMania folder, how the
 * selection moves, and where Enter and Escape lead. The list and the selection are statics of
 * Extra, which the fixture resets between tests, while the icons and text lines belong to the
 * screen object. Tests run on the generated pack or on a small one whose list they write
 * themselves.
 */
#include "engine/input/gamepad_button.hpp"
#include "extras_fixture.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/shell/Alphabet.hpp"

namespace {

using extras_test::ExtrasTest;
using menus_test::SmallPack;

class ExtraTest : public ExtrasTest {
protected:
    void open() {
        screen = start<Extra>();
        ASSERT_TRUE(screen);
    }
    // Each list line is name:icon:week. The files are written before the game folder is set and
    // the screen opened, and the StepMania folder stays empty so that only the given lines become
    // entries.
    void openSmallPack(const std::string& list) {
        pack.tree.write("assets/data/extraoptions.txt", list);
        pack.tree.mkdir("assets/sm");
        startPlayers();
        useGameFolder(pack.tree.root());
        open();
    }
    void expectIconsHidden() {
        for (const auto& icon : screen->iconArray) {
            EXPECT_EQ(icon->alpha(), 0);
        }
    }

    SmallPack pack;
    std::shared_ptr<Extra> screen;
};

TEST_F(ExtraTest, ListsTheExtrasThenTheStepManiaSongsWithHiddenIcons) {
    useDemoPack();
    open();
    ASSERT_EQ(Extra::songs.size(), 2u);
    EXPECT_EQ(Extra::songs[0]->songName, "jukebox");
    EXPECT_EQ(Extra::songs[1]->songName, "demo");
    EXPECT_EQ(Extra::songs[1]->songCharacter, "sm");
    EXPECT_TRUE(Extra::songData.count("demo"));
    // Listed without charts and without a word.
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(Extra::songs[0]->diffs.empty());
    EXPECT_TRUE(FreeplayState::songData.count("jukebox"));
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In the Extra Menu");
    ASSERT_EQ(screen->iconArray.size(), 2u);
    expectIconsHidden();
    // Entering plays the scroll sound once, each move once more.
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    tap({engine::Key::DOWN});
    EXPECT_EQ(soundsPlaying("scrollMenu"), 2);
    EXPECT_EQ(Extra::curSelected, 1);
    expectIconsHidden();
    EXPECT_EQ(screen->grpSongs->members()[1]->alpha(), 1);
    // With two entries, Down from index 1 wraps to 0.
    tap({engine::Key::DOWN});
    EXPECT_EQ(Extra::curSelected, 0);
}

TEST_F(ExtraTest, EnterOpensTheJukeboxFromAnyEntry) {
    openSmallPack("one:hero:0\ntwo:pal:1\nthree:rival:2\n");
    ASSERT_EQ(Extra::songs.size(), 3u);
    tap({engine::Key::DOWN});
    tap({engine::Key::DOWN});
    ASSERT_EQ(Extra::curSelected, 2);
    tap({engine::Key::ENTER});
    game->step();
    EXPECT_TRUE(current<Jukebox>());
}

TEST_F(ExtraTest, TwoMovesDownInOneFrameHoldEnterUntilUp) {
    useDemoPack();
    open();
    connectPad(0);
    // The pad button and the key are both queued before one feed, so the screen sees two separate
    // Down moves in the same frame.
    engine::Input::inject(engine::scripted::buttonDown(0, engine::GamepadButton::DPAD_DOWN));
    engine::Input::inject(engine::scripted::keyDown(engine::Key::DOWN));
    engine::Input::feedInjected();
    game->step();
    engine::Input::inject(engine::scripted::buttonUp(0, engine::GamepadButton::DPAD_DOWN));
    engine::Input::inject(engine::scripted::keyUp(engine::Key::DOWN));
    engine::Input::feedInjected();
    game->step();
    // Each of the two moves added one, and Enter is ignored while the count is not 0.
    EXPECT_EQ(screen->state, 2);
    tap({engine::Key::ENTER});
    game->step();
    EXPECT_TRUE(current<Extra>());
    // One Up brings it to 1, which the same frame puts back to 0.
    tap({engine::Key::UP});
    EXPECT_EQ(screen->state, 0);
    tap({engine::Key::ENTER});
    game->step();
    EXPECT_TRUE(current<Jukebox>());
}

TEST_F(ExtraTest, AnEmptyListFileStillGivesOneEntry) {
    openSmallPack("");
    // The empty text still yields one entry, with an empty name, week 0 and the default icon.
    ASSERT_EQ(Extra::songs.size(), 1u);
    EXPECT_EQ(Extra::songs[0]->songName, "");
    EXPECT_EQ(Extra::songs[0]->week, 0);
    EXPECT_EQ(screen->iconArray[0]->char_, "hero");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ExtraTest, BackReturnsToTheMainMenu) {
    useDemoPack();
    open();
    tap({engine::Key::ESCAPE});
    game->step();
    EXPECT_TRUE(current<MainMenuState>());
}

} // namespace
