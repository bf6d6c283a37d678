// The pause menu over a running session: what it shows, moving the selection, changing the
// song's offset (and its file), and what each entry does.
#include "overlay_fixture.hpp"

#include "engine/fx/timer.hpp"
#include "engine/text/text.hpp"
#include "engine/util/log.hpp"
#include "game/modcharts/ModchartState.hpp"
#include "game/overlays/PauseSubState.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/Song.hpp"
#include "game/video/GlobalVideo.hpp"
#include "game/video/WebmHandler.hpp"

#include <filesystem>

namespace {

using engine::Key;

// Opens a PauseSubState over a quiet session, feeds it keys frame by frame and reads back what it
// did to the PlayState statics, the save and the offset files. The usual path is open(), then
// step() with a key, then checks. What a choice does to the statics is checked in the frame of the
// key press, and the resulting screen one step() later. An offset is kept as an empty file whose
// name carries the value, so the file checks only look at names.
class PauseMenuTest : public overlay_test::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        chart = Song::loadFromJson("xbeat", "xbeat");
        useScratchFolder();
        // The menu looks for the file under the title in lower case with a dash for the space, so
        // "Iron Will" becomes iron-will. The value 0 matches the offset the tests start from.
        scratch.write("assets/data/iron-will/0.offset", "");
        PlayState::SONG = song("Iron Will");
        running = session();
    }
    void TearDown() override {
        // GlobalVideo outlives the fixture, so a handler set by one test would still be there for
        // the next. Clearing it for every test costs nothing when none was set.
        GlobalVideo::setWebm(nullptr);
        running.reset();
        OverlayTest::TearDown();
    }

    std::shared_ptr<PauseSubState> open() {
        return openOver(std::make_shared<PauseSubState>(100, 200));
    }
    // Reads the texts from the displayed group rather than from menuItems, so a list that was
    // changed but not redrawn would be noticed. Empty slots in the group are skipped.
    static std::vector<std::string> entries(PauseSubState& menu) {
        std::vector<std::string> out;
        for (const auto& item : menu.grpMenuItems->members()) {
            if (item) {
                out.push_back(item->text);
            }
        }
        return out;
    }
    bool offsetFile(const std::string& name) {
        return scratch.has("assets/data/iron-will/" + name + ".offset");
    }

    std::shared_ptr<overlay_test::QuietSession> running;
    // A chart of the pack, for the entries that start the song again.
    std::shared_ptr<SongData> chart;
};

TEST_F(PauseMenuTest, OpensOverTheSongWithItsEntriesAndSilentMusic) {
    auto menu = open();
    EXPECT_EQ(entries(*menu), (std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}));
    EXPECT_EQ(listedSounds("scrollMenu"), 1);
    const auto& items = menu->grpMenuItems->members();
    EXPECT_EQ(items[0]->alpha(), 1);
    EXPECT_EQ(items[1]->alpha(), 0.6);
    // targetY is a row's distance from the selected one: with row 0 selected, row 2 holds 2 - 0 =
    // 2. The selected row holds 0.
    EXPECT_EQ(items[2]->targetY, 2);
    EXPECT_EQ(menu->levelInfo->text(), "Iron Will");
    EXPECT_EQ(menu->levelDifficulty->text(), "PRANK");
    // The text ends 20 pixels short of the right edge of the 1280 pixel wide screen, so its x
    // depends on its width.
    EXPECT_DOUBLE_EQ(menu->levelInfo->x, 1280 - (menu->levelInfo->width + 20));
    EXPECT_EQ(menu->perSongOffset->text(), "Additive Offset (Left, Right): 0 - Description - "
                                           "Adds value to global offset, per song.");
    ASSERT_TRUE(menu->cameras);
    EXPECT_EQ(menu->cameras->front(), engine::G::cameras().list().back());

    ASSERT_TRUE(menu->pauseMusic);
    EXPECT_TRUE(menu->pauseMusic->looped());
    // The starting point must lie in the first half of the track. The extra 50 allows for what has
    // already played when the check runs.
    EXPECT_LE(menu->pauseMusic->time(), menu->pauseMusic->length() / 2 + 50);
    // 0.01 a second, so a minute brings it to 0.6 × 0.5.
    steps(59);
    // Opening has already run one frame, so 59 more make 60, which is one second: 60 × 0.01 / 60 =
    // 0.01.
    EXPECT_NEAR(menu->pauseMusic->volume(), 0.01, 1e-9);
    // One second is also enough for the fades and slides to end, which is why the final values are
    // compared exactly.
    EXPECT_DOUBLE_EQ(menu->bg->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(menu->levelInfo->y, 20);
    EXPECT_DOUBLE_EQ(menu->levelDifficulty->y, 52);
    EXPECT_DOUBLE_EQ(menu->levelDifficulty->alpha(), 1);
}

TEST_F(PauseMenuTest, SelectionMovesAndWraps) {
    auto menu = open();
    // Each pair is a key and the index expected after it, counted on from the one before. Starting
    // at 0, the third press wraps from 2 to 0 and the fourth from 0 back to 2.
    const std::pair<int, int> moves[] = {
        {Key::DOWN, 1}, {Key::S, 2}, {Key::DOWN, 0}, {Key::UP, 2}, {Key::W, 1}};
    for (auto [key, selected] : moves) {
        step({key});
        EXPECT_EQ(menu->curSelected, selected);
        EXPECT_EQ(menu->grpMenuItems->members()[size_t(selected)]->alpha(), 1);
        EXPECT_EQ(menu->grpMenuItems->members()[size_t(selected)]->targetY, 0);
    }
    // Up and left together: only the selection moves.
    step({Key::UP, Key::LEFT});
    // The moves above end on index 1, so up gives 0. Left would have made the offset -1 and
    // renamed 0.offset.
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(PlayState::songOffset, 0);
    EXPECT_TRUE(offsetFile("0"));
}

TEST_F(PauseMenuTest, OffsetChangesRenameTheFileAndDropResume) {
    auto menu = open();
    step({Key::LEFT});
    EXPECT_EQ(PlayState::songOffset, -1);
    EXPECT_TRUE(offsetFile("-1"));
    EXPECT_FALSE(offsetFile("0"));
    EXPECT_EQ(menu->perSongOffset->text(), PauseSubState::offsetLine(-1));
    // The expected text above comes from the menu's own offsetLine(), so the number is also
    // checked on its own.
    EXPECT_NE(menu->perSongOffset->text().find(": -1 - "), std::string::npos);
    EXPECT_EQ(entries(*menu), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    EXPECT_TRUE(menu->offsetChanged);
    // Copies the list of item pointers. A second rebuild would put new items in the group, and the
    // comparison at the end would then fail even if the texts were the same.
    const auto rebuilt = menu->grpMenuItems->members();

    step({Key::RIGHT});
    step({Key::D});
    // The offset goes from -1 to 0 to 1 and the file is renamed at each step, so only 1.offset may
    // be left.
    EXPECT_EQ(PlayState::songOffset, 1);
    EXPECT_TRUE(offsetFile("1"));
    EXPECT_FALSE(offsetFile("0"));
    EXPECT_FALSE(offsetFile("-1"));
    EXPECT_EQ(menu->grpMenuItems->members(), rebuilt) << "the menu is rebuilt once";
}

TEST_F(PauseMenuTest, TheSelectedIndexNamesAnotherEntryAfterTheRebuild) {
    auto menu = open();
    step({Key::UP});
    ASSERT_EQ(menu->curSelected, 2);
    step({Key::LEFT});
    // Index 2 was "Exit to menu". The rebuilt list has two entries, so that index is gone and the
    // selection lands on 0.
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(menu->menuItems[0], "Restart Song");

    running->closeSubState();
    step();
    menu = open();
    step({Key::DOWN});
    step({Key::RIGHT});
    // Index 1 was "Restart Song" before the offset changed. The index is kept while the entries
    // move up by one, so it now stands for the next entry.
    EXPECT_EQ(menu->menuItems[size_t(menu->curSelected)], "Exit to menu");
}

TEST_F(PauseMenuTest, OffsetFileAndValueAlwaysEndUpMatching) {
    auto menu = open();
    // No file under the old value: the new one is made.
    std::filesystem::remove(scratch.path("assets/data/iron-will/0.offset"));
    tap(Key::RIGHT);
    EXPECT_TRUE(offsetFile("1"));
    // The new name taken already: the old file goes.
    scratch.write("assets/data/iron-will/2.offset", "");
    tap(Key::RIGHT);
    EXPECT_TRUE(offsetFile("2"));
    EXPECT_FALSE(offsetFile("1"));
    // The folder itself missing: logged, the value still moves.
    std::filesystem::remove_all(scratch.path("assets/data/iron-will"));
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warn) {
            warnings.emplace_back(text);
        }
    });
    tap(Key::RIGHT);
    engine::setLogSink(nullptr);
    EXPECT_EQ(PlayState::songOffset, 3);
    // One failed change gives one warning. The value still goes from 2 to 3, so the player's
    // choice holds for the session without a file.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PauseMenuTest, ATitleThatNamesNoFolderTouchesNoFile) {
    PlayState::SONG = song("../../escape");
    auto menu = open();
    step({Key::LEFT});
    EXPECT_EQ(PlayState::songOffset, -1);
    EXPECT_FALSE(std::filesystem::exists(scratch.path("escape")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("../escape")));
    // SetUp() wrote this file for the earlier title. It keeps its name because no folder is worked
    // out from a title with path parts in it.
    EXPECT_TRUE(offsetFile("0"));
}

TEST_F(PauseMenuTest, StepManiaSongsKeepTheirOffsetInTheirFolder) {
    PlayState::isSM = true;
    // With isSM set, the offset file is sought directly in this folder, whose name is used as it
    // stands, capital and space included. The song's title plays no part.
    PlayState::pathToSm = scratch.path("assets/sm/Song A");
    scratch.write("assets/sm/Song A/0.offset", "");
    auto menu = open();
    step({Key::RIGHT});
    EXPECT_TRUE(scratch.has("assets/sm/Song A/1.offset"));
    EXPECT_FALSE(scratch.has("assets/sm/Song A/0.offset"));
}

TEST_F(PauseMenuTest, ResumeClosesTheMenuAndStopsTheReminder) {
    auto menu = open();
    step({Key::ENTER});
    step();
    EXPECT_FALSE(running->subState());
    // The test still holds the closed menu, so its timer can be read. Left active, it could play
    // the reminder over the resumed song.
    EXPECT_FALSE(menu->cuumtimer->active);
}

TEST_F(PauseMenuTest, AcceptWithAltHeldChoosesNothing) {
    auto menu = open();
    // Alt+Enter belongs to the full screen switch, so an Enter with Alt held must not also pick
    // the selected "Resume".
    holdKey(Key::ALT);
    step({Key::ENTER});
    step();
    EXPECT_EQ(running->subState(), menu);
    releaseKey(Key::ALT);
}

TEST_F(PauseMenuTest, TheReminderPlaysOnceAfterAMinute) {
    auto menu = open();
    // A minute is 3600 frames. The one run by open() and these 3598 make 3599, one short; the next
    // three carry the timer past its end.
    steps(60 * 60 - 2);
    EXPECT_EQ(listedSounds("unpause_now_lol"), 0);
    steps(3);
    EXPECT_EQ(listedSounds("unpause_now_lol"), 1);
    EXPECT_TRUE(menu->cuumtimer->finished());
}

TEST_F(PauseMenuTest, RestartPlaysTheSongAgainWithTheStaticsAsTheyAre) {
    PlayState::SONG = chart;
    PlayState::startTime = 5000;
    PlayState::loadRep = true;
    auto script = ModchartState::fromSource("");
    PlayState::luaModchart = script;
    auto menu = open();
    step({Key::DOWN});
    step({Key::ENTER});
    EXPECT_EQ(PlayState::startTime, 0);
    EXPECT_FALSE(menu->cuumtimer->active);
    step();
    EXPECT_EQ(currentScreen(), "session");
    // The new screen has the same name as the old one, so only the object tells them apart.
    // Because running keeps the old session alive, the new one cannot have the same address.
    EXPECT_NE(game->game().state(), running);
    // A restart keeps this flag, so a replay starts over as a replay. "Exit to menu" clears it.
    EXPECT_TRUE(PlayState::loadRep);
    // The menu leaves the script host alone; the end of the session it belonged to closes it
    // (a song with a script gets a new one from its new session).
    EXPECT_FALSE(PlayState::luaModchart);
    EXPECT_FALSE(script->running());
}

TEST_F(PauseMenuTest, ExitLeavesForTheMenuOfTheRun) {
    struct Case {
        bool story;
        bool replay;
        double fpsCap;
        std::string screen;
        // Frame rate caps the exit is expected to apply. Saved caps of 120 and 290 give none,
        // while 300 gives a single 290 and stays 300 in the save.
        std::vector<double> caps;
    };
    const Case cases[] = {
        {false, false, 120, "FREEPLAY", {}},
        {true, false, 290, "STORY MODE", {}},
        {false, true, 300, "FREEPLAY", {290}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + (c.replay ? " after a replay" : ""));
        // The previous case has left for another screen, so each case needs a session of its own.
        running = session();
        // Emptied after the session is made, so the comparison with c.caps sees only what the menu
        // does.
        cap->caps.clear();
        PlayState::isStoryMode = c.story;
        PlayState::loadRep = c.replay;
        PlayState::startTime = 1234;
        auto script = ModchartState::fromSource("");
        PlayState::luaModchart = script;
        save().set("fpsCap", c.fpsCap);
        save().set("botplay", true);
        save().set("scrollSpeed", 2.5);
        save().set("downscroll", true);
        auto menu = open();
        // Up from index 0 wraps to the last entry, "Exit to menu".
        step({Key::UP});
        step({Key::ENTER});
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::startTime, 0);
        // Here the script is closed in the frame of the choice. A restart leaves that to the end
        // of the old session.
        EXPECT_FALSE(script->running());
        EXPECT_FALSE(PlayState::luaModchart);
        EXPECT_EQ(cap->caps, c.caps);
        // The setting was saved as true. Leaving a replay turns it off, while leaving a normal run
        // keeps it.
        EXPECT_EQ(save().get("botplay"), engine::Value(!c.replay));
        // The player's own settings are kept.
        EXPECT_EQ(save().get("scrollSpeed"), engine::Value(2.5));
        EXPECT_EQ(save().get("downscroll"), engine::Value(true));
        EXPECT_EQ(save().get("fpsCap"), engine::Value(c.fpsCap));
        step();
        EXPECT_EQ(currentScreen(), c.screen);
    }
}

TEST_F(PauseMenuTest, ABackgroundVideoTakesResumeAwayAndGoesOnRestart) {
    auto video = std::make_shared<WebmHandler>();
    video->playing = true;
    GlobalVideo::setWebm(video);
    running->useVideo = true;
    running->videoSprite = std::make_shared<engine::Sprite>();
    running->add(running->videoSprite);
    auto menu = open();
    EXPECT_EQ(entries(*menu), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    // Opening the menu is enough to stop the video; no entry has been chosen yet.
    EXPECT_FALSE(video->playing);

    // Set again by hand, so the stop checked below can only come from the restart.
    video->playing = true;
    PlayState::SONG = chart;
    // With "Resume" missing, index 0 is "Restart Song", so Enter alone picks it.
    step({Key::ENTER});
    EXPECT_FALSE(video->playing);
    EXPECT_TRUE(video->ended);
    EXPECT_TRUE(running->removedVideo);
    EXPECT_FALSE(running->contains(running->videoSprite.get()));
}

} // namespace
