/*
 * Pins down how Ratings judges a hit by its distance from the song position, turns accuracy and
 * miss counters into a letter rank, and builds the score line. The inputs are global: PlayState
 * counters, saved settings, the Conductor's position and hit window, and the bot play flag.
 * SetUp() puts them into a known state and TearDown() restores or removes them, so a test changes
 * only what its case is about.
 */
#include "engine/save/save.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "game/shell/Ratings.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Everything defaults to zero, so play({}) clears all four PlayState counters.
struct Counters {
    int32_t misses = 0;
    int32_t goods = 0;
    int32_t bads = 0;
    int32_t shits = 0;
};

class RatingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setSetting("botplay", false);
        setSetting("npsDisplay", false);
        setSetting("accuracyDisplay", true);
        PlayStateChangeables::botPlay = false;
        Conductor::applySafeFrames(10);
        Conductor::songPosition = 0;
        play({});
    }
    void TearDown() override {
        play({});
        Conductor::songPosition = 0;
        Conductor::applySafeFrames(10);
        PlayStateChangeables::botPlay = false;
        // The keys are removed, not set to false, so later tests in the same process find them
        // absent.
        for (const char* key : {"botplay", "npsDisplay", "accuracyDisplay"}) {
            engine::G::save().data().remove(key);
        }
    }

    static void setSetting(const char* key, bool on) { engine::G::save().data().set(key, on); }
    static void play(Counters c) {
        PlayState::misses = c.misses;
        PlayState::goods = c.goods;
        PlayState::bads = c.bads;
        PlayState::shits = c.shits;
    }
};

// Has only a strumTime, so judgeNote() cannot depend on any other member of a note.
struct FakeNote {
    double strumTime;
};

TEST_F(RatingsTest, JudgementWindowsAndTheirBoundaries) {
    struct Case {
        double offset;
        const char* judgement;
    };
    // A boundary belongs to the worse judgement: 44.999 ms off is still "sick", 45 is already
    // "good". There is no outer limit, so 500 ms off is still "shit".
    const Case cases[] = {
        {0, "sick"},      {44.999, "sick"}, {45, "good"},    {89.999, "good"}, {90, "bad"},
        {134.999, "bad"}, {135, "shit"},    {165.9, "shit"}, {166, "shit"},    {500, "shit"},
    };
    // Far enough from zero that the earliest hit, 10000 - 500 = 9500, is still a positive time.
    Conductor::songPosition = 10000;
    for (const auto& c : cases) {
        // Early and late hits of the same size are judged alike.
        EXPECT_EQ(Ratings::judgeNote(10000 + c.offset), c.judgement) << c.offset;
        EXPECT_EQ(Ratings::judgeNote(10000 - c.offset), c.judgement) << -c.offset;
    }
    EXPECT_EQ(Ratings::judgeNote(FakeNote{10030}), "sick");
    // Comparisons with NaN are false, so no better window accepts it and the worst judgement is
    // left.
    EXPECT_EQ(Ratings::judgeNote(std::nan("")), "shit");

    // The safe-frames setting widens whether a note can be hit, not its judgement.
    Conductor::applySafeFrames(20);
    // 100 ms off lies between 90 and 135, so it stays "bad" although the hit window is now wider.
    EXPECT_EQ(Ratings::judgeNote(10100), "bad");
}

TEST_F(RatingsTest, LetterRankThresholds) {
    struct Case {
        double accuracy;
        const char* text;
    };
    // The thresholds are inclusive: 80 gives A, 79.999 gives B. Counters are all zero here, hence
    // the "(MFC)" prefix. Exactly 0 means "N/A", while a negative accuracy still gets a D, and NaN
    // reaches no letter at all.
    const Case cases[] = {
        {100, "(MFC) AAAAA"},     {99.9935, "(MFC) AAAAA"},
        {99.9934, "(MFC) AAAA:"}, {99.98, "(MFC) AAAA:"},
        {99.97, "(MFC) AAAA."},   {99.955, "(MFC) AAAA"},
        {99.9, "(MFC) AAA:"},     {99.8, "(MFC) AAA."},
        {99.7, "(MFC) AAA"},      {99, "(MFC) AA:"},
        {96.5, "(MFC) AA."},      {93, "(MFC) AA"},
        {90, "(MFC) A:"},         {85, "(MFC) A."},
        {80, "(MFC) A"},          {79.999, "(MFC) B"},
        {70, "(MFC) B"},          {60, "(MFC) C"},
        {59.99, "(MFC) D"},       {-5, "(MFC) D"},
        {std::nan(""), "(MFC)"},  {0, "N/A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy), c.text) << c.accuracy;
    }
}

TEST_F(RatingsTest, ComboRanks) {
    struct Case {
        Counters counters;
        double accuracy;
        const char* text;
    };
    // The prefix depends on the counters alone. Without misses, goods alone give GFC, and one bad
    // or shit lowers that to FC. One to nine misses give SDCB, ten or more give Clear. Accuracy 0
    // overrides all of it.
    const Case cases[] = {
        {{0, 0, 0, 0}, 100, "(MFC) AAAAA"}, {{0, 1, 0, 0}, 99.5, "(GFC) AA:"},
        {{0, 3, 1, 0}, 97, "(FC) AA."},     {{0, 0, 0, 2}, 97, "(FC) AA."},
        {{1, 0, 0, 0}, 95, "(SDCB) AA"},    {{9, 0, 0, 0}, 95, "(SDCB) AA"},
        {{10, 0, 0, 0}, 95, "(Clear) AA"},  {{12, 4, 2, 1}, 78, "(Clear) B"},
        {{12, 4, 2, 1}, 0, "N/A"},
    };
    for (const auto& c : cases) {
        play(c.counters);
        EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy), c.text) << c.text;
    }
}

TEST_F(RatingsTest, BotPlayReplacesTheRankExceptAtZero) {
    setSetting("botplay", true);
    EXPECT_EQ(Ratings::GenerateLetterRank(98), "BotPlay");
    EXPECT_EQ(Ratings::GenerateLetterRank(0), "N/A");
}

TEST_F(RatingsTest, ScoreLines) {
    play({2, 5, 1, 0});
    setSetting("npsDisplay", true);
    // The two misses supply both "Combo Breaks:2" and the SDCB prefix. Accuracy shows at most two
    // decimals and no padding: 96.8712 becomes 96.87, and 100 stays 100. The differing second
    // score, 35000, is not shown at the default hit window.
    EXPECT_EQ(Ratings::CalculateRanking(35200, 35000, 4, 9, 96.8712),
              "NPS: 4 (Max 9) | Score:35200 | Combo Breaks:2 | Accuracy:96.87 % | (SDCB) AA.");
    EXPECT_EQ(Ratings::CalculateRanking(35200, 35000, 4, 9, 100),
              "NPS: 4 (Max 9) | Score:35200 | Combo Breaks:2 | Accuracy:100 % | (SDCB) AAAAA");

    setSetting("npsDisplay", false);
    EXPECT_EQ(Ratings::CalculateRanking(35200, 35000, 4, 9, 95.5),
              "Score:35200 | Combo Breaks:2 | Accuracy:95.5 % | (SDCB) AA");

    setSetting("accuracyDisplay", false);
    EXPECT_EQ(Ratings::CalculateRanking(35200, 35000, 4, 9, 95.5), "Score:35200");

    // Outside the default hit window the second score is shown beside the first.
    Conductor::applySafeFrames(15);
    EXPECT_EQ(Ratings::CalculateRanking(1200, 1100, 0, 0, 50), "Score:1200 (1100)");
}

TEST_F(RatingsTest, BotPlayShowsOnlyNotesPerSecond) {
    // Sets the PlayStateChangeables flag and leaves the saved "botplay" setting false: for the
    // score line, the flag alone is enough to drop score and accuracy.
    PlayStateChangeables::botPlay = true;
    setSetting("npsDisplay", true);
    EXPECT_EQ(Ratings::CalculateRanking(100, 100, 3, 7, 90), "NPS: 3 (Max 7)");
    setSetting("npsDisplay", false);
    EXPECT_EQ(Ratings::CalculateRanking(100, 100, 3, 7, 90), "");
}

} // namespace
