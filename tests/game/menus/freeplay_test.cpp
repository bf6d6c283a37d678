/*
 * Drives the freeplay list by keyboard and gamepad and checks the shown scores, the song previews,
 * the difficulty choice and what is handed to PlayState when a song starts. The selection, the
 * difficulty, the songs and their charts are statics of FreeplayState, so some tests write them
 * directly, before or after the list opens. Indexes used in the tests follow the list order, with
 * the StepMania demo last at index 5. Most checks need some frames to pass first, since volume and
 * score move a little per frame.
 */
#include "engine/fx/backdrop.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/text/text.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/overlays/stepmania/SMFile.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/shell/Alphabet.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"

namespace {

using menus_test::MenuTest;
using menus_test::RecordingPresence;
using menus_test::SmallPack;

// The freeplay list over the generated pack: five listed songs and the StepMania demo.
class FreeplayTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useGeneratedPack();
        startPlayers();
    }
    void openList() {
        list = start<FreeplayState>();
        ASSERT_TRUE(list);
    }
    // Valid only after openList() and with a list that is not empty, because it indexes the songs
    // without a check.
    const SongMetadata& selected() const {
        return *FreeplayState::songs[size_t(FreeplayState::curSelected)];
    }
    // Gives an empty string when no music or no data is loaded, so a missing preview shows up as a
    // failed comparison.
    static std::string musicName() {
        const auto& music = engine::G::sound().music();
        return music && music->data() ? music->data()->name() : "";
    }

    std::shared_ptr<FreeplayState> list;
};

TEST_F(FreeplayTest, ListsTheSongsWithIconsAndThePersonalBest) {
    auto presence = std::make_shared<RecordingPresence>();
    // The recording backend has to be in place before the list opens, as the presence is sent
    // during opening. It is taken out again afterwards because the backend is static.
    DiscordClient::setBackend(presence);
    DiscordClient::initialize();
    Highscore::setScore("relinked", 51234);
    Highscore::setCombo("relinked", "FC");
    openList();
    DiscordClient::setBackend(nullptr);
    EXPECT_EQ(presence->details, (std::vector<std::string>{"In the Freeplay Menu"}));
    EXPECT_TRUE(list->persistentUpdate);

    std::vector<std::string> lines, icons;
    for (const auto& line : list->grpSongs->members()) {
        lines.push_back(line->text);
    }
    for (const auto& icon : list->iconArray) {
        icons.push_back(icon->char_);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"relinked", "volatile", "xbeat", "iron-will",
                                               "skirmish", "demo"}));
    EXPECT_EQ(icons, (std::vector<std::string>{"quorvane", "quorvane", "quorvane", "qorcrazy",
                                               "drevonna", "sm"}));
    for (const auto& song : FreeplayState::songs) {
        if (!song->isStepMania()) {
            EXPECT_EQ(song->diffs, (std::vector<std::string>{"Hard", "Easy", "Normal"}));
        }
    }
    EXPECT_EQ(list->grpSongs->members()[0]->alpha(), 1);
    EXPECT_EQ(list->grpSongs->members()[1]->alpha(), 0.6);
    EXPECT_EQ(list->iconArray[0]->alpha(), 1);
    EXPECT_EQ(list->iconArray[1]->alpha(), 0.6);
    EXPECT_EQ(list->iconArray[0]->sprTracker, list->grpSongs->members()[0]);

    // Opening played the scroll sound once and started the selected song's preview.
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    EXPECT_EQ(musicName(), "songs:assets/songs/relinked/Inst.ogg");
    EXPECT_EQ(list->intendedScore, 51234);
    EXPECT_EQ(list->combo, "FC");
    EXPECT_EQ(list->diffText->text(), "PRANK");
    EXPECT_EQ(list->diffCalcText->text(), "RATING: 3");

    // The shown best moves by 40 % of the way each frame and snaps once within 10.
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        game->step();
        shown.push_back(list->lerpScore);
    }
    // Starting from 0, 40 % of 51234 is 20493.6, cut to 20493. The remaining 30741 adds 12296.4,
    // giving 32789, then 40167 and 44593 in the same way.
    EXPECT_EQ(shown, (std::vector<int>{20493, 32789, 40167, 44593}));
    // The gap shrinks to 60 % per frame and falls below 10 after about seventeen frames, so thirty
    // are enough for the snap.
    game->steps(30);
    EXPECT_EQ(list->lerpScore, 51234);
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:51234");
    EXPECT_EQ(list->comboText->text(), "FC\n");
    // The preview fades in up to 0.7 (half a unit a second).
    game->steps(60);
    // The last fade step may carry the volume slightly past 0.7, hence a narrow range and not an
    // exact value.
    EXPECT_GE(engine::G::sound().music()->volume(), 0.7);
    EXPECT_LT(engine::G::sound().music()->volume(), 0.71);
}

TEST_F(FreeplayTest, TheShownBestReachesStoredBestsFarApart) {
    // A hand-edited save may hold bests of any size and sign.
    Highscore::setScore("relinked", -2000000000);
    Highscore::setScore("volatile", 2000000000);
    openList();
    game->steps(60);
    EXPECT_EQ(list->lerpScore, -2000000000);
    tap({engine::Key::DOWN});
    game->steps(60);
    EXPECT_EQ(list->lerpScore, 2000000000);
    EXPECT_EQ(list->scoreText->text(), "PERSONAL BEST:2000000000");
}

TEST_F(FreeplayTest, UpAndDownWrapAroundAndALeftOverSelectionIsBroughtIntoRange) {
    // The selection is static and survives from an earlier visit. With six entries 9 is out of
    // range and becomes 0.
    FreeplayState::curSelected = 9;
    openList();
    EXPECT_EQ(FreeplayState::curSelected, 0);
    tap({engine::Key::UP});
    EXPECT_EQ(FreeplayState::curSelected, 5);
    tap({engine::Key::DOWN});
    EXPECT_EQ(FreeplayState::curSelected, 0);
    // The bound direction keys do nothing here.
    tap({engine::Key::S});
    EXPECT_EQ(FreeplayState::curSelected, 0);
    tap({engine::Key::DOWN});
    // Each line's targetY is its index minus the selection. With entry 1 selected the values run
    // -1, 0, 1 and on, and 0 marks the selected line.
    int k = 0;
    for (const auto& line : list->grpSongs->members()) {
        EXPECT_EQ(line->targetY, k - 1);
        ++k;
    }
}

TEST_F(FreeplayTest, TheFifthSongLooksAndSoundsDifferent) {
    openList();
    game->step();
    EXPECT_EQ(list->backdrops->alpha(), 1);
    EXPECT_DOUBLE_EQ(list->oh, 2);
    // Four presses from index 0 reach index 4, the fifth song.
    for (int i = 0; i < 4; ++i) {
        tap({engine::Key::DOWN});
    }
    EXPECT_EQ(list->diffText->text(), "MAYHEM");
    EXPECT_EQ(list->diffCalcText->text(), "RATING: " + std::string(44, 'A'));
    game->step();
    EXPECT_EQ(list->backdrops->alpha(), 0);
    EXPECT_EQ(list->backdrops2->alpha(), 1);
    EXPECT_DOUBLE_EQ(list->oh, 10);
    // Without seenjester its preview stays silent.
    game->steps(30);
    EXPECT_EQ(engine::G::sound().music()->volume(), 0);
    // The first backdrop is fully transparent here but keeps drifting, now by 5 pixels a frame.
    const double x = list->backdrops->x;
    game->step();
    EXPECT_DOUBLE_EQ(list->backdrops->x, x + 5);

    // The sixth keeps what the fifth set, apart from its own label.
    tap({engine::Key::DOWN});
    game->step();
    EXPECT_EQ(list->diffText->text(), "PRANK");
    EXPECT_EQ(list->diffCalcText->text(), "RATING: " + std::string(44, 'A'));
    EXPECT_DOUBLE_EQ(list->oh, 10);
    EXPECT_EQ(list->backdrops2->alpha(), 1);
}

TEST_F(FreeplayTest, TheStepManiaSongPreviewsItsOwnMusic) {
    openList();
    // Up from the first entry wraps to the last one, the StepMania song.
    tap({engine::Key::UP});
    ASSERT_TRUE(selected().isStepMania());
    const auto& music = engine::G::sound().music();
    // The name is searched and not compared whole, since only the end of the path is known to the
    // test.
    EXPECT_NE(musicName().find("assets/sm/demo/demo.ogg"), std::string::npos) << musicName();
    EXPECT_TRUE(music->playing());
    // Started at 1, brought down to 0.8.
    game->steps(60);
    EXPECT_LE(music->volume(), 0.8);
    EXPECT_GT(music->volume(), 0.79);
}

TEST_F(FreeplayTest, DifficultyMovesOnlyOnTheDpadAndNeverWraps) {
    openList();
    connectPad(0);
    // Starting in the middle leaves room on both sides, so a reaction to either arrow key could be
    // seen.
    FreeplayState::curDifficulty = 1;
    tap({engine::Key::LEFT, engine::Key::RIGHT});
    EXPECT_EQ(FreeplayState::curDifficulty, 1);
    tapButton(0, engine::GamepadButton::DPAD_RIGHT);
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
    tapButton(0, engine::GamepadButton::DPAD_RIGHT);
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
    // Three presses to the left from 2 give 1, 0 and again 0.
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    EXPECT_EQ(FreeplayState::curDifficulty, 0);
    tapButton(0, engine::GamepadButton::DPAD_DOWN);
    EXPECT_EQ(FreeplayState::curSelected, 1);
}

// The numbers stand for Easy 0, Normal 1 and Hard 2, whatever the order of the names. A song's
// names list limits which of them can be chosen, and a step onto a missing one is refused, not
// skipped over.
TEST_F(FreeplayTest, DifficultyNamesDecideWhereTheSongStartsAndWhereItCanGo) {
    openList();
    connectPad(0);
    // Made-up names lists on a listed song: Hard and Normal, then Hard and Easy.
    auto& song = *FreeplayState::songs[1];
    song.diffs = {"Hard", "Normal"};
    // Easy is not offered by this song, so selecting it moves the difficulty to 2, Hard. From
    // there Normal can be reached, but not 0.
    FreeplayState::curDifficulty = 0;
    tap({engine::Key::DOWN});
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    EXPECT_EQ(FreeplayState::curDifficulty, 1);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    EXPECT_EQ(FreeplayState::curDifficulty, 1);

    song.diffs = {"Hard", "Easy"};
    // Leaving the song and returning makes the list apply the changed names.
    tap({engine::Key::UP});
    tap({engine::Key::DOWN});
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
    // Normal is missing between the two names. The press to the left does not jump across it to
    // Easy, so the difficulty stays at 2.
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    tapButton(0, engine::GamepadButton::DPAD_RIGHT);
    EXPECT_EQ(FreeplayState::curDifficulty, 2);

    // The StepMania song has no names: the difficulty stays and cannot move.
    tap({engine::Key::UP});
    tap({engine::Key::UP});
    ASSERT_TRUE(selected().isStepMania());
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
    tapButton(0, engine::GamepadButton::DPAD_LEFT);
    EXPECT_EQ(FreeplayState::curDifficulty, 2);
}

TEST_F(FreeplayTest, EnterSetsTheSongStaticsAndStartsTheSong) {
    // The best for difficulty 2 is stored under the song name with "-hard" added; the tests above
    // use the bare name for difficulty 1.
    Highscore::setScore("volatile-hard", 7);
    openList();
    tap({engine::Key::DOWN});
    connectPad(0);
    tapButton(0, engine::GamepadButton::DPAD_RIGHT);
    EXPECT_EQ(list->intendedScore, 7);
    // Set to the opposite first, so the false found below proves that starting from this list
    // resets it.
    PlayState::isStoryMode = true;
    // Back and Enter in one frame: the song, asked for last, wins.
    press({engine::Key::ENTER, engine::Key::ESCAPE});
    // The statics are already filled in the frame of the key press, before PlayState is the
    // current state; the switch itself is awaited at the end.
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG, FreeplayState::songData.at("volatile")[2]);
    EXPECT_EQ(PlayState::SONG->chartVersion, Song::latestChart);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_FALSE(PlayState::isSM);
    EXPECT_EQ(Paths::currentLevel, "week1");
    // The level switch leaves the preview playing; the song takes the music over.
    EXPECT_TRUE(engine::G::sound().music()->playing());
    EXPECT_EQ(musicName(), "songs:assets/songs/volatile/Inst.ogg");
    release({engine::Key::ENTER, engine::Key::ESCAPE});
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 1));
}

TEST_F(FreeplayTest, EnterOnTheStepManiaSongHandsOverItsFileAndFolder) {
    openList();
    tap({engine::Key::UP});
    tap({engine::Key::ENTER});
    EXPECT_TRUE(PlayState::isSM);
    ASSERT_TRUE(PlayState::sm);
    EXPECT_EQ(PlayState::sm->header.TITLE, "demo");
    EXPECT_EQ(PlayState::pathToSm, "assets/sm/demo");
    EXPECT_EQ(PlayState::storyWeek, 0);
    EXPECT_EQ(PlayState::SONG->song, "demo");
}

TEST_F(FreeplayTest, AMissingChartCannotBeStarted) {
    openList();
    // Index 1 is the difficulty the list opens with. Emptying that slot leaves the song listed but
    // without a chart to start.
    FreeplayState::songData.at("relinked")[1].reset();
    tap({engine::Key::ENTER});
    EXPECT_FALSE(PlayState::SONG);
    game->steps(5);
    EXPECT_TRUE(current<FreeplayState>());
}

TEST_F(FreeplayTest, ASongWhoseMusicCannotPlayIsRefusedAndTheListComesBack) {
    openList();
    // A chart whose title leads to no audio folder.
    auto chart = std::make_shared<SongData>(*FreeplayState::songData.at("relinked")[1]);
    chart->song = "No Such Music";
    FreeplayState::songData.at("relinked")[1] = chart;
    // The whole save is compared as text, so any field changed by the refused start would show.
    const std::string before = engine::G::save().serialize();
    tap({engine::Key::ENTER});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("assets/songs/no-such-music/Inst.ogg"), std::string::npos)
        << alerts[0];
    // Gives a refused start time to return to the list before the current state is looked at.
    game->steps(120);
    EXPECT_FALSE(current<PlayState>());
    EXPECT_TRUE(current<FreeplayState>());
    EXPECT_EQ(engine::G::save().serialize(), before) << "nothing is saved for it";
}

TEST_F(FreeplayTest, BackReturnsToTheMainMenu) {
    openList();
    tap({engine::Key::ESCAPE});
    ASSERT_TRUE(stepUntil([&] { return current<MainMenuState>() != nullptr; }, 1));
    EXPECT_EQ(soundsPlaying("cancelMenu"), 0);
}

TEST_F(FreeplayTest, AnEmptyListShowsNothingAndIgnoresKeys) {
    SmallPack empty;
    // The one listed song has no chart in this pack and the StepMania folder is empty, so neither
    // source adds an entry.
    empty.tree.write("assets/data/freeplaySonglist2.txt", "Nothing:hero:1\n");
    empty.tree.mkdir("assets/sm");
    useGameFolder(empty.tree.root());
    openList();
    EXPECT_TRUE(FreeplayState::songs.empty());
    // With no entries there is no valid index, so moving and starting must both stop before the
    // list is read.
    tap({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    game->steps(3);
    EXPECT_TRUE(current<FreeplayState>());
    EXPECT_FALSE(PlayState::SONG);
}

} // namespace
