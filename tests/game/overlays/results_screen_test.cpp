// The results screen over a finished song: its texts for several score sets, the graph's points,
// the slide-in, the music, and the two ways out.
#include "overlay_fixture.hpp"

#include "engine/audio/sound.hpp"
#include "engine/text/text.hpp"
#include "game/actors/OFLSprite.hpp"
#include "game/overlays/HitGraph.hpp"
#include "game/overlays/Replay.hpp"
#include "game/overlays/ResultsScreen.hpp"
#include "game/shell/Highscore.hpp"
#include "game/shell/Ratings.hpp"
#include "game/shell/Song.hpp"

namespace {

using engine::Key;
using engine::Value;

// Opens the results screen over a session that counts as finished and checks its texts, graph,
// music and exits. The screen draws on three sources: score and accuracy from the session,
// judgement counts from the PlayState statics, and notes with their judgements from
// PlayState::rep. Tests therefore call useReplay() before their first open(). Leaving takes two
// steps: the key press saves and clears state, and the new screen is there after the next step().
class ResultsScreenTest : public overlay_test::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The score tables are static, so they are emptied both before and after each test.
        // Otherwise a best score from one test could be taken for a save in another.
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
        PlayState::SONG = song("Iron Will");
        // Shown as HARD in the settings line, and the source of the "-hard" ending in the score
        // keys.
        PlayState::storyDifficulty = 2;
        running = session();
        running->songScore = 12345;
        running->accuracy = 97.5;
        // The instrumental gives the graph its time scale.
        engine::G::sound().playMusic(Paths::instrumentalPath("xbeat"));
    }
    void TearDown() override {
        running.reset();
        Highscore::songScores.clear();
        Highscore::songCombos.clear();
        OverlayTest::TearDown();
    }

    // Fills in a default record and overwrites three of its keys. Entry i of the judgements
    // belongs to entry i of the notes. Neither the types nor the lengths are checked, which lets
    // tests pass damaged data.
    static void useReplay(Value notes, Value judgements, int sf = 10) {
        PlayState::rep = std::make_shared<Replay>("na");
        PlayState::rep->replay.set("sf", sf);
        PlayState::rep->replay.set("songNotes", std::move(notes));
        PlayState::rep->replay.set("songJudgements", std::move(judgements));
    }
    static void counts(int sicks, int goods, int bads, int misses) {
        PlayState::sicks = sicks;
        PlayState::goods = goods;
        PlayState::bads = bads;
        PlayState::misses = misses;
    }
    std::shared_ptr<ResultsScreen> open() { return openOver(std::make_shared<ResultsScreen>()); }

    std::shared_ptr<overlay_test::QuietSession> running;
};

TEST_F(ResultsScreenTest, TextsForSeveralScoreSets) {
    struct Case {
        const char* name;
        int sicks, goods, bads, misses;
        bool story, playback;
        // ratios holds sicks to goods, then goods to bads, each rounded to a whole number: 120 /
        // 30 gives 4:1 and 30 / 10 gives 3:1. When the second count is zero the result is 0:1, as
        // with 50 sicks and no goods.
        std::string title, counts, ratios;
    };
    const Case cases[] = {
        {"freeplay", 120, 30, 10, 2, false, false, "Song Cleared!",
         "Sicks - 120\nGoods - 30\nBads - 10\n\nCombo Breaks: 2", "4:1 3:1"},
        {"no goods", 50, 0, 5, 0, false, false, "Song Cleared!",
         "Sicks - 50\nGoods - 0\nBads - 5\n\nCombo Breaks: 0", "0:1 0:1"},
        {"no bads, 2.5 rounds up", 10, 4, 0, 1, false, false, "Song Cleared!",
         "Sicks - 10\nGoods - 4\nBads - 0\n\nCombo Breaks: 1", "3:1 0:1"},
        {"nothing", 0, 0, 0, 0, false, true, "Song Cleared!",
         "Sicks - 0\nGoods - 0\nBads - 0\n\nCombo Breaks: 0", "0:1 0:1"},
        // The week's totals, the last song's ratios.
        {"story week", 120, 30, 10, 2, true, false, "Week Cleared!",
         "Sicks - 400\nGoods - 80\nBads - 20\n\nCombo Breaks: 9", "4:1 3:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts(c.sicks, c.goods, c.bads, c.misses);
        // Set in every case, though only the story case may show them. Ratios taken from these
        // totals would be 400 / 80 = 5 and 80 / 20 = 4, so a mix-up with the song's 4 and 3 would
        // show.
        PlayState::campaignSicks = 400;
        PlayState::campaignGoods = 80;
        PlayState::campaignBads = 20;
        PlayState::campaignMisses = 9;
        // The screen shows one more than this value, so the text below expects 100.
        PlayState::highestCombo = 99;
        PlayState::isStoryMode = c.story;
        PlayState::loadRep = c.playback;
        // The mean is (10 - 20) / 3 = -3.33. The miss at -166 is left out of the sum but still
        // counts as an entry.
        useReplay(Value::list({Value::list({1000, 0, 1, 10}), Value::list({2000, 0, 2, -20}),
                               Value::list({3000, 0, 3, -166})}),
                  Value::list({"sick", "good", "miss"}));
        auto screen = open();
        EXPECT_EQ(screen->text->text(), c.title);
        // The F1 line is missing during playback, where that key does nothing. The line break and
        // spaces at the end are there in both cases.
        EXPECT_EQ(screen->comboText->text(),
                  "Judgements:\n" + c.counts +
                      "\nHighest Combo: 100\nScore: 12345\nAccuracy: 97.5%\n\n" +
                      Ratings::GenerateLetterRank(97.5) + "\nRate: 1x\n\n" +
                      (c.playback ? "" : "\nF1 - Replay song") + "\n        ");
        EXPECT_EQ(screen->settingsText->text(), "SF: 10 | Ratio (SA/GA): " + c.ratios +
                                                    " | Mean: -3.33ms | Played on Iron Will HARD");
        EXPECT_EQ(screen->contText->text(), "Press ENTER to continue.");
        running->closeSubState();
        step();
    }
}

TEST_F(ResultsScreenTest, GraphGetsEveryEntryButSustainPieces) {
    counts(2, 0, 0, 1);
    // Six safe frames: misses sit at -100.
    useReplay(Value::list({Value::list({1000, 0, 1, 10}), Value::list({1200, -1, 1, 30}),
                           Value::list({2000, 0, 2, -100}), Value::list({2500}),
                           Value::list({3000, 0, 0, 5})}),
              Value::list({"sick", "sick", "miss", Value(), "good"}), 6);
    // Changes the hint at the bottom from ENTER to A.
    KeyBinds::gamepad = true;
    auto screen = open();
    const auto& points = screen->graph->history;
    // Five entries go in. The one with -1 as its second value is a sustain piece and gets no
    // point, so the miss from the third entry is found at index 1.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].diff, 10);
    EXPECT_EQ(points[1].judge, "miss");
    EXPECT_EQ(points[1].diff, -100);
    // An entry too short to hold a time or an offset counts them as 0.
    EXPECT_EQ(points[2].time, 2500);
    EXPECT_EQ(points[2].diff, 0);
    // The null in the judgement list leaves the point without a judgement; the entry itself is
    // still drawn.
    EXPECT_FALSE(points[2].judge);
    // (10 + 30 + 0 + 5) / 5 entries; the miss is not summed, the sustain piece is.
    EXPECT_NE(screen->settingsText->text().find("| Mean: 9ms |"), std::string::npos);
    EXPECT_NE(screen->settingsText->text().find("SF: 6 |"), std::string::npos);
    EXPECT_EQ(screen->contText->text(), "Press A to continue.");

    // No entries at all: the mean shows 0.
    running->closeSubState();
    step();
    useReplay(Value::list(), Value::list());
    screen = open();
    EXPECT_TRUE(screen->graph->history.empty());
    EXPECT_NE(screen->settingsText->text().find("| Mean: 0ms |"), std::string::npos);
}

TEST_F(ResultsScreenTest, ADamagedPlayedBackReplayStillShowsItsResults) {
    // A replay file read back for playback can hold anything.
    PlayState::loadRep = true;
    // Neither value is a list, so there are no entries to read and the screen still has to open.
    useReplay(Value::map({{"a", 1}}), Value("not a list"));
    // Set separately because useReplay() takes an int, which cannot hold this number. The screen
    // shows the lowest 32-bit integer in its place.
    PlayState::rep->replay.set("sf", -1e12);
    auto screen = open();
    EXPECT_NE(screen->settingsText->text().find("SF: -2147483648 |"), std::string::npos);
    running->closeSubState();
    step();

    useReplay(Value::list({Value("entry"), Value::list({"a", Value(), 1, 2}), Value::list()}),
              Value::list({1, Value::map()}));
    // Far beyond the other end of the integer range. The number shown is not checked here, only
    // that the screen opens with its points and mean.
    PlayState::rep->replay.set("sf", 1e12);
    screen = open();
    // The text entry and the empty list each get a point too. Only the second entry has an offset,
    // so the mean is (0 + 2 + 0) / 3 = 0.67.
    EXPECT_EQ(screen->graph->history.size(), 3u);
    EXPECT_NE(screen->settingsText->text().find("| Mean: 0.67ms |"), std::string::npos);
}

TEST_F(ResultsScreenTest, SlidesInOverQuietMusic) {
    useReplay(Value::list(), Value::list());
    auto screen = open();
    ASSERT_TRUE(screen->music);
    EXPECT_TRUE(screen->music->playing());
    EXPECT_TRUE(screen->music->looped());
    // The track has to start in its first half; the 50 covers what has played since.
    EXPECT_LE(screen->music->time(), screen->music->length() / 2 + 50);
    // Everything is drawn on the session's top camera.
    ASSERT_TRUE(screen->cameras);
    EXPECT_EQ(screen->cameras->front(), engine::G::cameras().list().back());
    steps(40);
    // With the frame run by open(), 41 frames or about 0.68 seconds have passed. The slides are
    // over by then, so their end positions are compared exactly, while the graph's fade only has
    // to be past 0.9.
    EXPECT_DOUBLE_EQ(screen->text->y, 20);
    EXPECT_DOUBLE_EQ(screen->comboText->y, 145);
    EXPECT_DOUBLE_EQ(screen->contText->y, 720 - 45);
    EXPECT_DOUBLE_EQ(screen->settingsText->y, 720 - 35);
    EXPECT_DOUBLE_EQ(screen->background->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(screen->anotherBackground->alpha(), 0.6);
    EXPECT_GT(screen->graphSprite->alpha(), 0.9);
    // The volume rises by 0.01 a second, and 41 of 60 frames have passed.
    EXPECT_NEAR(screen->music->volume(), 0.01 * 41 / 60.0, 1e-9);

    // Once the results flag is set, a screen opened again brings no music.
    running->closeSubState();
    step();
    PlayState::inResults = true;
    EXPECT_FALSE(open()->music);
}

TEST_F(ResultsScreenTest, AcceptSavesTheBestAndLeavesForTheMenus) {
    useReplay(Value::list(), Value::list());
    open();
    step({Key::ENTER});
    // The replay is dropped in the frame of the key press, before the next screen appears.
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(PlayState::loadRep);
    // Scores are stored under the title with dashes for spaces, so "Iron Will" is looked up as
    // "Iron-Will".
    EXPECT_EQ(Highscore::getScore("Iron-Will", 2), 12345);
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
}

TEST_F(ResultsScreenTest, AcceptWithAltHeldDoesNotContinue) {
    useReplay(Value::list(), Value::list());
    open();
    // Alt+Enter toggles full screen.
    holdKey(Key::ALT);
    step({Key::ENTER});
    step();
    EXPECT_TRUE(PlayState::rep);
    // Looks for the full key in the table itself, so even a saved score of 0 would be noticed.
    EXPECT_EQ(Highscore::songScores.count("Iron-Will-hard"), 0u);
    EXPECT_NE(currentScreen(), "FREEPLAY");
    // The same screen must accept Enter once Alt is up, which shows that the held key alone
    // blocked it.
    releaseKey(Key::ALT);
    step();
    step({Key::ENTER});
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
}

TEST_F(ResultsScreenTest, AfterAStoryWeekAcceptGoesToTheMainMenuWithItsMusic) {
    PlayState::isStoryMode = true;
    useReplay(Value::list(), Value::list());
    open();
    step({Key::ENTER});
    // The tempo is already changed in the frame of the key press, before the main menu is shown.
    EXPECT_EQ(Conductor::bpm, 102);
    step();
    EXPECT_EQ(currentScreen(), "MAIN MENU");
    ASSERT_TRUE(engine::G::sound().music());
    EXPECT_TRUE(engine::G::sound().music()->playing());
}

TEST_F(ResultsScreenTest, APlayedBackReplayIsNoPersonalBest) {
    PlayState::loadRep = true;
    useReplay(Value::list(), Value::list());
    open();
    // F1 does nothing while a replay is shown; accept leaves without saving.
    step({Key::F1});
    EXPECT_TRUE(PlayState::loadRep);
    // F1 is still ignored when pressed together with Enter, so the run ends in the menu and no new
    // session starts.
    step({Key::ENTER, Key::F1});
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(Highscore::songScores.count("Iron-Will-hard"), 0u);
    step();
    EXPECT_EQ(currentScreen(), "FREEPLAY");
}

TEST_F(ResultsScreenTest, F1PlaysTheSameChartAgainAsFreeplay) {
    PlayState::isStoryMode = true;
    // A chart from the pack, because the song really is started again here.
    PlayState::SONG = Song::loadFromJson("xbeat", "xbeat");
    useReplay(Value::list(), Value::list());
    open();
    // Accept and F1 together: both run, and the restart asked for last wins.
    step({Key::ENTER, Key::F1});
    // Enter alone would lead a story run to the main menu. F1 turns the run into freeplay, so the
    // replayed song no longer counts as part of the week.
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_FALSE(PlayState::rep);
    // The score is saved because Enter was handled too.
    EXPECT_EQ(Highscore::getScore("xbeat", 2), 12345);
    step();
    EXPECT_EQ(currentScreen(), "session");
}

} // namespace
