/*
 * Runs the title screen against the clock of its music and checks what is shown at given steps,
 * from the intro's lines to the way into the main menu. A test first sets what the screen reads on
 * opening, such as a setting, the watermarks or a game folder, then calls openTitle, waits with
 * toStep and compares a snapshot taken by lines. Whether the intro plays depends on a static flag,
 * so the first title screen of a test runs it and a later one skips it.
 */
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "game/shell/Alphabet.hpp"
#include "menu_fixture.hpp"

#include <map>

namespace {

using menus_test::MenuTest;
using menus_test::SmallPack;

// Set-up stops short of opening the screen, because several tests must change settings or the game
// folder before that.
class TitleTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useGeneratedPack();
        startPlayers();
    }

    // Text and height are compared together, so a right line in a wrong row fails as well.
    struct Line {
        std::string text;
        double y;
        bool operator==(const Line&) const = default;
    };
    // Returns copies, which stay as they were when later steps add or remove lines.
    std::vector<Line> lines() {
        std::vector<Line> shown;
        for (const auto& line : title->textGroup->members()) {
            shown.push_back({line->text, line->y});
        }
        return shown;
    }
    // Steps until the song clock has reached `step`.
    void toStep(int step) {
        // At 102 beats a minute a step takes 60 / 102 / 4 = 0.147 seconds, so step 57 comes after
        // about 8.4 seconds, within the limit of 12. The wait ends at or just after the step,
        // never before it.
        ASSERT_TRUE(stepUntil([&] { return title->curStep >= step; }, 12)) << step;
    }
    void openTitle() {
        title = start<TitleState>();
        ASSERT_TRUE(title);
    }

    std::shared_ptr<TitleState> title;
};

TEST_F(TitleTest, FirstVisitPlaysTheIntroOnTheStepsOfTheMusic) {
    openTitle();
    // The first visit's set-up: the music fading in, 102 beats a minute, diamond tiles.
    const auto& music = engine::G::sound().music();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(music->looped());
    EXPECT_NE(music->data()->name().find("menuTheme"), std::string::npos);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 102);
    ASSERT_TRUE(engine::State::defaultTransOut);
    EXPECT_EQ(engine::State::defaultTransOut->type, engine::TransitionType::TILES);
    EXPECT_DOUBLE_EQ(engine::State::defaultTransOut->duration, 1);
    EXPECT_EQ(engine::State::defaultTransOut->direction, (engine::Point{1, 1}));
    EXPECT_EQ(title->transOut, engine::State::defaultTransOut);
    EXPECT_TRUE(TitleState::initialized);
    EXPECT_FALSE(title->skippedIntro);
    EXPECT_TRUE(title->members().size() > 0);
    ASSERT_EQ(title->curWacky.size(), 2u);

    const std::vector<std::string> credits{"Mira Okonkwo", "Tavi Lund", "Rune Castell",
                                           "Ilse Varga"};
    // The lines of a group start at height 200 and follow 60 apart.
    toStep(4);
    EXPECT_EQ(lines(),
              (std::vector<Line>{
                  {credits[0], 200}, {credits[1], 260}, {credits[2], 320}, {credits[3], 380}}));
    toStep(11);
    ASSERT_EQ(lines().size(), 5u);
    EXPECT_EQ(lines()[4], (Line{"Zestrel Team", 440}));
    toStep(16);
    EXPECT_TRUE(lines().empty());
    toStep(19);
    EXPECT_EQ(lines(), (std::vector<Line>{{"Tobren Engine", 200}, {"modified by", 260}}));
    toStep(25);
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_FALSE(title->partnerSpr->visible); // the partner logo only without watermarks
    toStep(29);
    EXPECT_TRUE(lines().empty());
    toStep(33);
    // The pair is picked at random, so the expected text comes from the screen itself.
    EXPECT_EQ(lines(), (std::vector<Line>{{title->curWacky[0], 200}}));
    toStep(39);
    EXPECT_EQ(lines(), (std::vector<Line>{{title->curWacky[0], 200}, {title->curWacky[1], 260}}));
    toStep(43);
    EXPECT_TRUE(lines().empty());
    toStep(52);
    EXPECT_EQ(lines(), (std::vector<Line>{{"Vs", 200}}));
    toStep(54);
    EXPECT_EQ(lines(), (std::vector<Line>{{"Vs", 200}, {"Quorvane", 260}}));
    // The lines sit over the black cover, both in the intro layer.
    EXPECT_EQ(title->credGroup->members().front(), title->blackScreen);
    EXPECT_TRUE(title->contains(title->credGroup.get()));

    toStep(57);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(title->contains(title->credGroup.get()));
    EXPECT_FALSE(title->contains(title->partnerSpr.get()));
    EXPECT_GT(engine::G::camera()->flashAlpha(), 0.9);
    // The logo swings from -4 towards 4 over four seconds, then back.
    EXPECT_DOUBLE_EQ(title->logoBl->angle, -4);
    // Two seconds in, the swing is about halfway and clear of both ends.
    game->steps(120);
    EXPECT_GT(title->logoBl->angle, -4);
    EXPECT_LT(title->logoBl->angle, 4);
    // In total 245 frames, a little over four seconds: the logo has just turned at 4 and is still
    // close to it.
    game->steps(125);
    EXPECT_LT(title->logoBl->angle, 4);
    EXPECT_GT(title->logoBl->angle, 3);
    EXPECT_DOUBLE_EQ(title->logoBl->y, -100);
}

TEST_F(TitleTest, LogoBumpsOnEveryBeat) {
    openTitle();
    // A beat is four steps, so step 3 is the last one before the first bump.
    toStep(3);
    EXPECT_FALSE(title->logoBl->animation().curAnim());
    toStep(4);
    ASSERT_TRUE(title->logoBl->animation().curAnim());
    EXPECT_EQ(title->logoBl->animation().name(), "bump");
    EXPECT_EQ(title->logoBl->animation().curAnim()->curFrame(), 0);
}

TEST_F(TitleTest, AcceptSkipsTheIntroThenConfirmsAndOpensTheMainMenu) {
    openTitle();
    // In the middle of the intro, so the first accept has something to skip. Only a second one
    // confirms.
    toStep(6);
    tap({engine::Key::ENTER});
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(title->transitioning);
    // Lines added by later steps go to the layer that is no longer on the screen.
    toStep(20);
    EXPECT_FALSE(title->contains(title->credGroup.get()));

    // The fading flash is measured before the accept; a new flash would push the value up again.
    const double flashBefore = engine::G::camera()->flashAlpha();
    ASSERT_GT(flashBefore, 0);
    tap({engine::Key::ENTER});
    EXPECT_TRUE(title->transitioning);
    EXPECT_EQ(title->titleText->animation().name(), "press");
    // The intro's 4-second flash is still fading: no new flash.
    EXPECT_LT(engine::G::camera()->flashAlpha(), flashBefore);
    EXPECT_EQ(soundsPlaying("confirmMenu"), 1);
    EXPECT_TRUE(MainMenuState::firstStart);
    EXPECT_FALSE(MainMenuState::finishedFunnyMove);

    // Further accepts change nothing; after 1.5 s the leaving tiles, then the menu.
    tap({engine::Key::ENTER});
    EXPECT_EQ(soundsPlaying("confirmMenu"), 1);
    // 85 frames are just under the 1.5 seconds of waiting, so the title must still be there.
    game->steps(85);
    EXPECT_TRUE(current<TitleState>());
    ASSERT_TRUE(stepUntil([&] { return current<MainMenuState>() != nullptr; }, 1.5));
    EXPECT_TRUE(engine::G::sound().music()->playing());
}

TEST_F(TitleTest, WithoutFlashingTheTitleTextKeepsItsIdle) {
    save().set("flashing", false);
    openTitle();
    tap({engine::Key::ENTER});
    // More than the four seconds the flash takes. While it still fades, an accept brings no new
    // flash, and the last check here could not hold.
    game->steps(250); // the intro's flash is over
    tap({engine::Key::ENTER});
    EXPECT_TRUE(title->transitioning);
    EXPECT_EQ(title->titleText->animation().name(), "idle");
    // The flash comes whatever the setting says.
    EXPECT_GT(engine::G::camera()->flashAlpha(), 0.9);
}

TEST_F(TitleTest, LaterVisitsSkipTheIntroAndLeaveTheMusicAlone) {
    openTitle();
    toStep(10);
    // Kept to show that the later visit goes on with this very object and does not start the music
    // anew.
    const auto music = engine::G::sound().music();
    const double timeBefore = music->time();
    // Differs from the 102 of the first visit, so a set-up that ran twice would give itself away.
    Conductor::changeBPM(130);
    // Back from the main menu (after the leaving tiles).
    auto first = title;
    game->game().requestSwitch(std::make_shared<TitleState>());
    // Both screens are of the same type, so the wait compares addresses. The first one is kept
    // alive meanwhile, which rules out that its address is used again.
    ASSERT_TRUE(stepUntil([&] { return current<TitleState>() != first; }, 2));
    title = current<TitleState>();
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_EQ(engine::G::sound().music(), music);
    EXPECT_GE(music->time(), timeBefore);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 130);
    // With watermarks the logo rises from 1500 to -100 over 1.4 s.
    EXPECT_NEAR(title->logoBl->y, 1500, 5);
    // 90 frames are 1.5 seconds, just beyond the rise of 1.4.
    game->steps(90);
    EXPECT_DOUBLE_EQ(title->logoBl->y, -100);
}

TEST_F(TitleTest, WithoutWatermarksThePartnerLinesAndLogoShow) {
    Main::watermarks = false;
    openTitle();
    // Without watermarks there is no rise: the logo is in place from the start.
    EXPECT_DOUBLE_EQ(title->logoBl->y, -100);
    toStep(19);
    EXPECT_EQ(lines(), (std::vector<Line>{{"In Partnership", 200}, {"with", 260}}));
    toStep(25);
    EXPECT_EQ(lines().back(), (Line{"Quillworks", 320}));
    EXPECT_TRUE(title->partnerSpr->visible);
    toStep(29);
    EXPECT_FALSE(title->partnerSpr->visible);
    EXPECT_TRUE(lines().empty());
}

TEST_F(TitleTest, IntroTextsAreSplitAsTheyStand) {
    SmallPack pack;
    // The text is cut only at line feeds and at "--", with no trimming. The carriage return
    // therefore stays in "two\r", three parts stay three, and the line feed at the end yields a
    // fourth entry with one empty text.
    pack.tree.write("assets/data/introText.txt", "one--two\r\nalone\nthree--four--five\n");
    pack.copyFromPack("assets/music/menuTheme.ogg"); // its time drives the steps
    useGameFolder(pack.tree.root());
    const auto pairs = TitleState::getIntroTexts();
    EXPECT_EQ(pairs, (std::vector<std::vector<std::string>>{
                         {"one", "two\r"}, {"alone"}, {"three", "four", "five"}, {""}}));
    // A pair of one line adds a line without letters at step 39.
    engine::G::random().setSeed(1);
    // One pair in four is the wanted one, so forty tries are ample, and the fixed seed makes each
    // run go the same way.
    for (int tries = 0; tries < 40; ++tries) {
        // Each try has to count as a first visit with its own pick, so the statics are put back
        // and the players started again.
        menus_test::resetMenuStatics();
        startPlayers();
        openTitle();
        if (title->curWacky == std::vector<std::string>{"alone"}) {
            break;
        }
    }
    ASSERT_EQ(title->curWacky, (std::vector<std::string>{"alone"}));
    toStep(39);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1].text, "");
}

TEST_F(TitleTest, MakesTheReplaysFolderAndLoadsTheScores) {
    SmallPack pack;
    // Stored before the screen opens, since that is when the scores are loaded.
    save().set("songScores", engine::Value::map({{"warmup", 1234}}));
    useGameFolder(pack.tree.root());
    openTitle();
    EXPECT_TRUE(std::filesystem::is_directory(pack.tree.path("assets/replays")));
    EXPECT_EQ(Highscore::songScores["warmup"], 1234);
    // Without the intro text the screen still runs.
    game->steps(10);
    // Without the file there is no pair to pick, and the list must be empty rather than hold blank
    // lines.
    EXPECT_TRUE(title->curWacky.empty());
}

} // namespace
