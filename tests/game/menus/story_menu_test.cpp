// Story mode over the generated pack: the week list, its score and difficulty, locked weeks,
// handing a week to the session, the unlock kept in the save, and the way in from the main menu.
#include "engine/input/gamepad_button.hpp"
#include "engine/text/text.hpp"
#include "engine/util/process.hpp"
#include "game/menus/MenuCharacter.hpp"
#include "game/menus/MenuItem.hpp"
#include "game/menus/StoryMenuState.hpp"
#include "game/overlays/DialogueBox.hpp"
#include "game/overlays/GameOverDialogue.hpp"
#include "game/shell/CoolUtil.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/SongData.hpp"
#include "menu_fixture.hpp"

#include <fstream>

namespace {

using menus_test::MenuTest;
using menus_test::RecordingPresence;

// Static fields outlive the state that filled them, so the fixture calls this both before and
// after each test. The two entries of weekUnlocked are only a starting value: opening the menu
// replaces the list with one built from the save.
void resetStoryStatics() {
    StoryMenuState::weekUnlocked = {true, true};
    PlayState::storyPlaylist.clear();
    PlayState::dia = false;
    PlayState::streaming = false;
    // The loop goes over addresses, because a list of the values would only set copies to zero.
    for (int32_t* counter :
         {&PlayState::sicks, &PlayState::goods, &PlayState::bads, &PlayState::shits,
          &PlayState::campaignSicks, &PlayState::campaignGoods, &PlayState::campaignBads,
          &PlayState::campaignShits, &PlayState::campaignMisses, &PlayState::campaigndeaths,
          &PlayState::campaignScore}) {
        *counter = 0;
    }
}

// Fixture for a story menu opened on the generated pack. A test puts its scores, statics and
// settings in place first and then calls openStory, since opening is when the menu reads them.
class StoryMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        resetStoryStatics();
        useGeneratedPack();
        startPlayers();
        presence = std::make_shared<RecordingPresence>();
        DiscordClient::setBackend(presence);
        DiscordClient::initialize();
        // A fixed process list keeps the streaming flag independent of what runs on the machine.
        // Neither name counts as a recording program.
        engine::setProcessNamesHook([] { return std::vector<std::string>{"init", "bash"}; });
    }
    // The hook and the backend are taken out again so that they do not reach later tests. The
    // story statics are cleared last, so nothing the base tear-down still runs can leave values in
    // them.
    void TearDown() override {
        engine::setProcessNamesHook({});
        DiscordClient::setBackend(nullptr);
        MenuTest::TearDown();
        resetStoryStatics();
    }
    // A fatal assertion needs a function that returns void, so the menu is handed over through the
    // story field and not as a return value.
    void openStory() {
        story = start<StoryMenuState>();
        ASSERT_TRUE(story);
    }
    // A title's row is its distance from the chosen week, not its index. With two weeks the rows
    // are 0 and 1 while week 0 is chosen, and -1 and 0 while week 1 is.
    std::vector<double> titleRows() const {
        std::vector<double> rows;
        for (const auto& title : story->grpWeekText->members()) {
            rows.push_back(title->targetY);
        }
        return rows;
    }
    // Alpha is 1 for the chosen week if it is unlocked, and 0.6 otherwise. A locked week therefore
    // stays at 0.6 even when it is the chosen one.
    std::vector<double> titleAlphas() const {
        std::vector<double> alphas;
        for (const auto& title : story->grpWeekText->members()) {
            alphas.push_back(title->alpha());
        }
        return alphas;
    }
    // Adds up the notes of all sections. The sum serves as a fingerprint that tells the hard chart
    // of a song from its normal one.
    static size_t notesIn(const SongData& chart) {
        size_t notes = 0;
        for (const auto& section : chart.notes) {
            notes += section.sectionNotes.size();
        }
        return notes;
    }

    // Shared with DiscordClient, so the test can read what was recorded.
    std::shared_ptr<RecordingPresence> presence;
    // Holding the state here keeps it readable after the game has switched away, which the tests
    // for leaving the menu rely on.
    std::shared_ptr<StoryMenuState> story;
};

TEST_F(StoryMenuTest, OpensOnTheFirstWeekWithEveryWeekUnlocked) {
    openStory();
    // Comparing the whole list also shows that the message is sent once and not repeated.
    EXPECT_EQ(presence->details, (std::vector<std::string>{"In the Story Mode Menu"}));
    // The default saved count of 7: three entries plus seven.
    EXPECT_EQ(StoryMenuState::weekUnlocked, std::vector<bool>(10, true));
    EXPECT_EQ(story->grpLocks->length(), 0);
    EXPECT_EQ(story->grpWeekText->length(), StoryMenuState::weekCount());
    EXPECT_EQ(titleRows(), (std::vector<double>{0, 1}));
    EXPECT_EQ(titleAlphas(), (std::vector<double>{1, 0.6}));
    EXPECT_EQ(story->txtTracklist->text(), "TRACKS\n\nWARMUP-REMIX\n");
    // The index runs 0 easy, 1 normal, 2 hard, so the menu opens on normal.
    EXPECT_EQ(story->curDifficulty, 1);
    EXPECT_EQ(story->sprDifficulty->animation().name(), "normal");
    EXPECT_EQ(story->sprDifficulty->offset.x, 70);
    // The three characters stay hidden and their group is never drawn.
    for (const auto& character : story->grpWeekCharacters->members()) {
        EXPECT_FALSE(character->visible);
    }
    // Without this check the loop below would pass on an empty menu without comparing anything.
    EXPECT_FALSE(story->members().empty());
    for (const auto& member : story->members()) {
        EXPECT_NE(member, std::static_pointer_cast<engine::Basic>(story->grpWeekCharacters));
    }
    // A hidden slot has nothing to dance on the beat.
    keepLog();
    // Called directly, so the check does not have to wait for the music to reach a beat.
    story->beatHit();
    EXPECT_FALSE(logged("no animation named")) << "a hidden slot played a pose";

    // The difficulty name needs some frames to drop to its resting place, 15 below the top of the
    // arrow.
    game->steps(20);
    EXPECT_EQ(story->txtWeekTitle->text(), "WARM UP");
    // Right-aligned with a margin of 10. The expected place comes from the measured width, since
    // that depends on the text shown.
    EXPECT_DOUBLE_EQ(story->txtWeekTitle->x,
                     engine::G::width() - (story->txtWeekTitle->width + 10));
    EXPECT_TRUE(story->difficultySelectors->visible);
    EXPECT_DOUBLE_EQ(story->sprDifficulty->y, story->leftArrow->y + 15);
    EXPECT_DOUBLE_EQ(story->sprDifficulty->alpha(), 1);
    EXPECT_EQ(story->bg->alpha(), 1);
    EXPECT_EQ(story->bg2->alpha(), 0);
    EXPECT_EQ(story->scoreText->text(), "WEEK SCORE:0");
}

TEST_F(StoryMenuTest, UpAndDownWrapBetweenTheWeeks) {
    openStory();
    // Up from week 0 goes below the first entry and wraps to the last, which is week 1 in a pack
    // of two.
    tap({engine::Key::UP});
    EXPECT_EQ(story->curWeek, 1);
    EXPECT_EQ(soundsPlaying("scrollMenu"), 1);
    EXPECT_EQ(titleRows(), (std::vector<double>{-1, 0}));
    EXPECT_EQ(titleAlphas(), (std::vector<double>{0.6, 1}));
    // Four songs are played, three are listed.
    EXPECT_EQ(story->txtTracklist->text(), "TRACKS\n\nRELINKED\nVOLATILE\nXBEAT\n");
    // The track list is read right after the key, the week's title and backgrounds one frame
    // later.
    game->step();
    EXPECT_EQ(story->txtWeekTitle->text(), "VS QUORVANE");
    EXPECT_EQ(story->bg->alpha(), 0);
    EXPECT_EQ(story->bg2->alpha(), 1);

    tap({engine::Key::DOWN});
    EXPECT_EQ(story->curWeek, 0);
    // Down from the last week wraps as well: 1 to 0, then on to 1. The pad's up then leads from 1
    // back to 0.
    tap({engine::Key::DOWN});
    EXPECT_EQ(story->curWeek, 1);
    connectPad(0);
    tapButton(0, engine::GamepadButton::DPAD_UP);
    EXPECT_EQ(story->curWeek, 0);
}

TEST_F(StoryMenuTest, TheShownScoreReachesAStoredScoreFarAway) {
    openStory();
    // A hand-edited save may hold week scores of any size and sign.
    story->lerpScore = -2000000000;
    // The gap between the two values is 4000000000, more than a signed 32-bit integer can hold
    // (2147483647), so the step towards the target must not be computed in that range.
    story->intendedScore = 2000000000;
    game->steps(60);
    // The shown score has to land exactly on the target; stopping a fraction short would leave a
    // wrong number on the screen.
    EXPECT_EQ(story->lerpScore, 2000000000);
}

TEST_F(StoryMenuTest, TheScoreFollowsTheWeekAndTheDifficulty) {
    // The arguments are week, score and difficulty. Only week 1 gets scores, one different number
    // for each difficulty, so a mix-up of either index shows.
    Highscore::saveWeekScore(1, 4321, 1);
    Highscore::saveWeekScore(1, 99, 2);
    Highscore::saveWeekScore(1, 5, 0);
    openStory();
    // Week 0 has no stored score and counts as 0.
    EXPECT_EQ(story->intendedScore, 0);
    tap({engine::Key::UP});
    EXPECT_EQ(story->intendedScore, 4321);
    ASSERT_TRUE(stepUntil([&] { return story->lerpScore == 4321; }, 1));
    // The label is read a frame after the number has arrived, so it does not matter whether a
    // frame writes the text before or after it moves the number.
    game->step();
    EXPECT_EQ(story->scoreText->text(), "WEEK SCORE:4321");

    // One call of changeDifficulty: the signed step passed in and the state expected after it.
    struct Case {
        int step, difficulty;
        const char* animation;
        double offset;
        int score;
    };
    // The cases build on each other and must stay in this order. From normal (1), +1 gives 2,
    // another +1 wraps to 0, -1 wraps back to 2 and the last -1 returns to 1.
    for (const Case& c : {Case{1, 2, "hard", 20, 99}, Case{1, 0, "easy", 20, 5},
                          Case{-1, 2, "hard", 20, 99}, Case{-1, 1, "normal", 70, 4321}}) {
        story->changeDifficulty(c.step);
        EXPECT_EQ(story->curDifficulty, c.difficulty);
        EXPECT_EQ(story->sprDifficulty->animation().name(), c.animation);
        // The pictures differ in width, so each name has its own offset: 70 for normal, 20 for the
        // other two.
        EXPECT_EQ(story->sprDifficulty->offset.x, c.offset);
        EXPECT_EQ(story->intendedScore, c.score);
        // The name drops in from above.
        EXPECT_DOUBLE_EQ(story->sprDifficulty->y, story->leftArrow->y - 15);
        // Ten frames are enough for the name to fall the 30 pixels from 15 above the arrow's top
        // to 15 below it.
        game->steps(10);
        EXPECT_DOUBLE_EQ(story->sprDifficulty->y, story->leftArrow->y + 15);
    }
}

TEST_F(StoryMenuTest, LeftAndRightOnlyPressTheArrows) {
    openStory();
    // Press and release are separate calls, so the arrow can be looked at while its key is held.
    // The pose lasts as long as the key does.
    press({engine::Key::RIGHT});
    EXPECT_EQ(story->rightArrow->animation().name(), "press");
    EXPECT_EQ(story->leftArrow->animation().name(), "idle");
    release({engine::Key::RIGHT});
    press({engine::Key::LEFT});
    EXPECT_EQ(story->rightArrow->animation().name(), "idle");
    EXPECT_EQ(story->leftArrow->animation().name(), "press");
    release({engine::Key::LEFT});
    EXPECT_EQ(story->leftArrow->animation().name(), "idle");
    EXPECT_EQ(story->curDifficulty, 1);
}

// The list has three entries more than the saved count, and the count is first brought into the
// range 0 to 100000. So 2.9 is cut to 2 and gives 5 entries, true counts as 1 and gives 4, and a
// text, a negative number or no value at all counts as 0 and gives 3. The value 1 << 30 stops at
// 100000 and gives 100003, which keeps a huge saved number from asking for a huge list.
TEST_F(StoryMenuTest, TheUnlockListIsBuiltFromTheSavedCount) {
    openStory();
    struct Case {
        engine::Value saved;
        size_t entries;
    };
    const Case cases[] = {
        {engine::Value(), 3},    {engine::Value(7), 10},           {engine::Value(0), 3},
        {engine::Value(2.9), 5}, {engine::Value(true), 4},         {engine::Value("5"), 3},
        {engine::Value(-4), 3},  {engine::Value(1 << 30), 100003},
    };
    for (const Case& c : cases) {
        save().set("weekUnlocked", c.saved);
        // Each call reads the save again, so one open menu serves all cases.
        const std::vector<bool> weeks = story->unlockWeeks();
        EXPECT_EQ(weeks.size(), c.entries) << c.saved.toString();
        EXPECT_EQ(weeks, std::vector<bool>(weeks.size(), true));
    }
}

TEST_F(StoryMenuTest, ALockedWeekHidesTheSelectorAndCannotBeStarted) {
    openStory();
    // This must come after openStory, which would replace the list. With a single entry, week 1
    // lies past the end, and a week without an entry counts as locked.
    StoryMenuState::weekUnlocked = {true};
    tap({engine::Key::UP});
    game->step();
    EXPECT_FALSE(story->difficultySelectors->visible);
    // Week 0 is dim because it is not chosen, week 1 because it is locked.
    EXPECT_EQ(titleAlphas(), (std::vector<double>{0.6, 0.6}));
    tap({engine::Key::ENTER});
    EXPECT_FALSE(story->selectedWeek);
    EXPECT_FALSE(story->stopspamming);
    EXPECT_EQ(soundsPlaying("confirmMenu"), 0);
    EXPECT_TRUE(PlayState::storyPlaylist.empty());
    EXPECT_FALSE(PlayState::isStoryMode);
    // Long enough for a start that had been scheduled by mistake to show itself.
    game->steps(90);
    EXPECT_TRUE(current<StoryMenuState>());
    // The unlocked week next to it still starts.
    tap({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    EXPECT_TRUE(story->selectedWeek);
}

TEST_F(StoryMenuTest, AcceptHandsTheWeekAndItsChartToTheSession) {
    // The totals begin at values other than zero, otherwise the check for zero after the accept
    // would prove nothing.
    PlayState::campaigndeaths = 2;
    PlayState::campaignSicks = 40;
    PlayState::campaignScore = 900;
    PlayState::sicks = 3;
    PlayState::campaignMisses = 4;
    openStory();
    tap({engine::Key::UP});
    // Moves from normal to hard, so the chart to be loaded is the one with the "-hard" suffix.
    story->changeDifficulty(1);
    tap({engine::Key::ENTER});

    // All four songs are handed over, although the menu lists three. The first one stays in the
    // list while its chart is already loaded.
    EXPECT_EQ(PlayState::storyPlaylist,
              (std::vector<std::string>{"relinked", "volatile", "xbeat", "iron-will"}));
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_TRUE(PlayState::dia);
    EXPECT_FALSE(PlayState::streaming);
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(PlayState::SONG->song, "relinked");
    EXPECT_EQ(PlayState::SONG->chartVersion, Song::latestChart);
    const auto hard = Song::loadFromJson("relinked-hard", "relinked");
    const auto normal = Song::loadFromJson("relinked", "relinked");
    // If both charts had the same number of notes, the next comparison could not tell which of
    // them was loaded.
    ASSERT_NE(notesIn(*hard), notesIn(*normal));
    EXPECT_EQ(notesIn(*PlayState::SONG), notesIn(*hard));
    // A week starts every total from nothing, deaths included.
    for (int32_t counter : {PlayState::sicks, PlayState::campaignMisses, PlayState::campaignScore,
                            PlayState::campaigndeaths, PlayState::campaignSicks}) {
        EXPECT_EQ(counter, 0);
    }

    EXPECT_TRUE(story->selectedWeek);
    // Only the title of the chosen week flashes; its neighbour stays as it was.
    EXPECT_TRUE(story->grpWeekText->members()[1]->isFlashing);
    EXPECT_FALSE(story->grpWeekText->members()[0]->isFlashing);
    EXPECT_EQ(story->grpWeekCharacters->members()[1]->animation().name(), "heroConfirm");
    // A second accept sets the session again without a second confirmation; back and the
    // week keys are ignored now.
    tap({engine::Key::ENTER});
    tap({engine::Key::ESCAPE});
    tap({engine::Key::DOWN});
    EXPECT_EQ(soundsPlaying("confirmMenu"), 1);
    EXPECT_EQ(soundsPlaying("cancelMenu"), 0);
    EXPECT_EQ(story->curWeek, 1);
    // The switch is delayed to leave time for the confirmation: after 40 frames the menu is still
    // there, and the session follows within the next wait.
    game->steps(40);
    EXPECT_TRUE(current<StoryMenuState>());
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 1));
    EXPECT_EQ(Paths::currentLevel, "week1");
}

// A process counts only when its whole name matches, in upper or lower case. "OBS64.EXE" and "obs"
// match, while "jobs" and "probsd" merely contain the letters and "obs-helper" merely begins with
// them.
TEST_F(StoryMenuTest, ARecordingProgramInTheProcessListSetsTheStreamingFlag) {
    struct Case {
        std::vector<std::string> processes;
        bool streaming;
    };
    const Case cases[] = {
        {{"bash", "OBS64.EXE"}, true},
        {{"Streamlabs OBS.exe"}, true},
        {{"obs"}, true},
        {{"jobs", "probsd", "obs-helper"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // Cleared by hand, so a true from the case before cannot carry over into one that expects
        // false.
        PlayState::streaming = false;
        // The hook stays installed after this pass of the loop, so it holds a list of its own.
        const std::vector<std::string> processes = c.processes;
        engine::setProcessNamesHook([processes] { return processes; });
        // Each case needs a fresh menu, because one that has accepted a week does not go through
        // its confirmation again.
        openStory();
        tap({engine::Key::ENTER});
        ASSERT_TRUE(story->selectedWeek);
        EXPECT_EQ(PlayState::streaming, c.streaming) << testing::PrintToString(c.processes);
    }
}

TEST_F(StoryMenuTest, AWeekWhoseFirstChartCannotBeReadStaysOnTheMenu) {
    keepLog();
    // Chart reads are answered here and not from the disk, so the load fails while the pack itself
    // stays whole and the menu can open normally.
    Song::readChartText = [](const std::string&) -> std::string { return ""; };
    openStory();
    tap({engine::Key::ENTER});
    EXPECT_TRUE(logged("could not be loaded"));
    // The player is told, and the menu is back as it was before the week was chosen.
    EXPECT_EQ(alerts, std::vector<std::string>{
                          "Warmup-remix Chart: Failed to load the song! Does the JSON exist?"});
    EXPECT_FALSE(story->selectedWeek);
    EXPECT_FALSE(story->stopspamming);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_TRUE(PlayState::storyPlaylist.empty());
    const auto& title = story->grpWeekText->members()[0];
    EXPECT_FALSE(title->isFlashing);
    // Covers the delay after which an accepted week would start, and many periods of the flashing.
    game->steps(90);
    EXPECT_EQ(title->week->color(), engine::Color::WHITE) << "the title does not flash";
    EXPECT_TRUE(current<StoryMenuState>());
    // Still usable: back leaves.
    tap({engine::Key::ESCAPE});
    EXPECT_TRUE(stepUntil([&] { return current<MainMenuState>() != nullptr; }, 2));
}

TEST_F(StoryMenuTest, BackLeavesForTheMainMenu) {
    openStory();
    press({engine::Key::ESCAPE});
    EXPECT_TRUE(story->movedBack);
    EXPECT_EQ(soundsPlaying("cancelMenu"), 1);
    ASSERT_TRUE(stepUntil([&] { return current<MainMenuState>() != nullptr; }, 2));
    // The old menu is still held by the fixture, so its flags can be read although the main menu
    // is now the current state.
    EXPECT_FALSE(story->selectedWeek);
    EXPECT_TRUE(PlayState::storyPlaylist.empty());
}

TEST_F(StoryMenuTest, AcceptAndBackInOneFrameStartTheWeek) {
    openStory();
    // Both keys go down in one call and so in the same frame; two taps would let the first key
    // decide alone. Accept wins, and the back move must not be started beside it.
    press({engine::Key::ENTER, engine::Key::ESCAPE});
    EXPECT_TRUE(story->selectedWeek);
    EXPECT_FALSE(story->movedBack);
    release({engine::Key::ENTER, engine::Key::ESCAPE});
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 2));
}

// The save bound to a folder of the test's own, as the program binds it.
class StoryUnlockTest : public StoryMenuTest {
protected:
    void SetUp() override {
        StoryMenuTest::SetUp();
        // The folder has to be set before bind, which opens the slot inside it.
        engine::G::save().setBaseFolder(saves.root());
        ASSERT_TRUE(engine::G::save().bind("zestrel"));
    }
    void TearDown() override {
        StoryMenuTest::TearDown();
        // Reset only after the base tear-down, so a save written during that still lands in the
        // test's folder.
        engine::G::save().setBaseFolder("");
    }
    // The record as a fresh start would read it from disk.
    static engine::Value reread() {
        // The record in memory is emptied first, so the value returned can only have come from the
        // file.
        engine::G::save().data() = engine::Value::map();
        // A fatal assertion is not possible in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(engine::G::save().bind("zestrel"));
        return engine::G::save().data().get("weekUnlocked");
    }
    testing_assets::TempTree saves;
};

TEST_F(StoryUnlockTest, AFinishedWeekUnlocksTheNextOnlyWhenItWasTheSavedCount) {
    struct Case {
        engine::Value saved;
        int week;
        size_t listBefore, listAfter;
        int stored;
    };
    // The list grows by one when the saved count equals the finished week, and 1.0 equals 1 here.
    // A missing value does not match week 1. Week 2 does match its count, but the pack has only
    // weeks 0 and 1, so the list stays at 5. What is stored is the list's size less one, written
    // even when nothing was unlocked: the saved 7 becomes 9 with ten entries.
    const Case cases[] = {
        {engine::Value(0), 0, 3, 4, 3},   {engine::Value(1), 1, 4, 5, 4},
        {engine::Value(7), 1, 10, 10, 9}, {engine::Value(), 1, 3, 3, 2},
        {engine::Value(2), 2, 5, 5, 4},   {engine::Value(1.0), 1, 4, 5, 4},
    };
    for (const Case& c : cases) {
        save().set("weekUnlocked", c.saved);
        StoryMenuState::weekUnlocked = std::vector<bool>(c.listBefore, true);
        StoryMenuState::unlockNextWeek(c.week);
        EXPECT_EQ(StoryMenuState::weekUnlocked.size(), c.listAfter) << c.saved.toString();
        EXPECT_EQ(reread().toInt(), c.stored) << c.saved.toString();
    }
}

// The stored number is read back as a count, to which three is added again. Saved 1 gives 4
// entries, finishing week 1 makes 5 and stores 4, and the next visit builds 4 + 3 = 7.
TEST_F(StoryUnlockTest, TheNextVisitShowsTheUnlockKeptOnDisk) {
    save().set("weekUnlocked", 1);
    openStory();
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 4u);
    StoryMenuState::unlockNextWeek(1);
    game.reset();
    // Besides checking the number, this leaves the record as read from disk in memory, which is
    // what the second visit then builds its list from.
    EXPECT_EQ(reread().toInt(), 4);
    openStory();
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 7u);
    // The slot's name becomes the file's name, directly under the base folder.
    std::ifstream file(saves.root() + "/zestrel.json");
    ASSERT_TRUE(file) << "written where the slot was bound";
}

// The way in: the main menu's first entry opens story mode, whose week starts the session with
// the song's dialogue box ready.
TEST_F(StoryMenuTest, TheMainMenuLeadsIntoAStoryWeekWithItsDialogue) {
    start<MainMenuState>();
    ASSERT_TRUE(current<MainMenuState>());
    EXPECT_EQ(current<MainMenuState>()->curSelected, 0);
    game->steps(5);
    tap({engine::Key::ENTER});
    ASSERT_TRUE(stepUntil([&] { return current<StoryMenuState>() != nullptr; }, 4));
    // Reached through the main menu and not by openStory, so the field is filled here.
    story = current<StoryMenuState>();
    game->steps(5);
    // Week 1 starts with "relinked", the song whose dialogue file is read below.
    tap({engine::Key::DOWN});
    tap({engine::Key::ENTER});
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 3));
    auto session = current<PlayState>();
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(session->songLowercase, "relinked");
    ASSERT_TRUE(session->doof);
    EXPECT_TRUE(std::dynamic_pointer_cast<DialogueBox>(session->doof));
    // The file name is spelled "dialouge" in the pack and has to be written the same way here.
    const std::vector<std::string> lines = CoolUtil::coolTextFile(
        Paths::getPath("data/relinked/dialouge.txt", engine::AssetType::Text));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(session->dialogue, lines);
}

} // namespace

namespace {

// Story week 0 from the menu, a death that opens the dialogue game-over, and its retry.
TEST_F(StoryMenuTest, RetryFromTheDialogueGameOverPlaysTheWeeksSongAgain) {
    // Switched on before the session exists, to show that the setting reaches the first session
    // and is still in force after the retry.
    save().set("downscroll", true);
    openStory();
    game->steps(5);
    tap({engine::Key::ENTER});
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 3));
    auto session = current<PlayState>();
    ASSERT_TRUE(stepUntil([&] { return session->songStarted; }, 10));
    EXPECT_EQ(session->curSong, "Warmup-remix");
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);

    session->health = 0;
    // Held by reference, because it is the game's own generator that has to be advanced.
    auto& rolls = engine::G::random();
    // The dialogue game-over opens only when a roll from 0 to 100 falls below 5, about one death
    // in twenty. A probe built from the current seed shows the next roll without using it up.
    // While that roll is too high, one number is drawn and the look repeated, so the step below
    // meets a low roll. This holds only if the death's roll is the first one drawn in that step.
    for (int tries = 0; tries < 100000; ++tries) {
        engine::Random probe(rolls.currentSeed());
        if (probe.real(0, 100) < 5) {
            break;
        }
        rolls.real();
    }
    game->step();
    auto over = std::dynamic_pointer_cast<GameOverDialogue>(session->subState());
    ASSERT_TRUE(over);
    ASSERT_TRUE(stepUntil([&] { return over->startVibin; }, 30));
    // Accept pressed again and again while the screen fades out.
    for (int i = 0; i < 400; ++i) {
        // The new session is told from the old by its address. That is reliable because session
        // keeps the first one alive, so its address cannot be used again.
        auto now = current<PlayState>();
        if (now && now != session) {
            break;
        }
        tap({engine::Key::ENTER});
    }
    auto retried = current<PlayState>();
    ASSERT_TRUE(stepUntil([&] { return retried->songStarted; }, 10));
    // The same song again shows that the death did not move the week on to its next song.
    EXPECT_EQ(retried->curSong, "Warmup-remix");
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);
    EXPECT_TRUE(PlayState::isStoryMode);
}

// A StepMania import played in freeplay leaves its folder in the statics. The week that follows
// is no import: it neither runs the import's script nor records a replay that names its chart.
TEST_F(StoryMenuTest, AWeekAfterAStepManiaSongLeavesTheImportsFolderAlone) {
    const testing_assets::TempTree import;
    import.write("modchart.lua", "function start(song) end\n");
    // These two statics are set as a finished import leaves them, with a folder that really holds
    // a script, so a week that still looked there would find one.
    PlayState::isSM = true;
    PlayState::pathToSm = import.root();
    openStory();
    game->steps(5);
    tap({engine::Key::ENTER});
    ASSERT_TRUE(stepUntil([&] { return current<PlayState>() != nullptr; }, 3));
    EXPECT_FALSE(current<PlayState>()->executeModchart);
    EXPECT_FALSE(PlayState::isSM);
    // resetStoryStatics does not touch this path, and the folder belongs to this test alone.
    PlayState::pathToSm.reset();
}

} // namespace
