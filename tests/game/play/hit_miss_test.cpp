// What a hit and a miss change: score, health, combo, both accuracy modes, the judgement
// counters, notes per second, the replay records, the pop-up and the status-effect roll.
#include "play_fixture.hpp"

#include "engine/util/clock.hpp"
#include "game/shell/EtternaFunctions.hpp"

#include <cmath>

namespace {

using play_test::PlayTest;

// Hits a fresh note at `lateBy` ms after its strum time.
std::string hitLate(PlayTest& t, double lateBy, int lane = 0) {
    // The note goes straight onto the playfield and no frame is run, so the offset is exactly
    // lateBy; a negative value makes an early hit. goodNoteHit writes the judgement onto the note,
    // which is why rating is read after the call.
    auto note = t.live(1000, lane);
    Conductor::songPosition = 1000 + lateBy;
    t.session->goodNoteHit(note);
    return note->rating;
}

TEST_F(PlayTest, ScoreCurve) {
    // Even at rate 1 the result is a little over 2% larger than the base. The outputs are the
    // scores the tests below expect for a sick (358), a good (204), a bad (0) and a shit (-307).
    EXPECT_EQ(PlayState::getRatesScore(1, 350), 358);
    EXPECT_EQ(PlayState::getRatesScore(1, 200), 204);
    EXPECT_EQ(PlayState::getRatesScore(1, 0), 0);
    EXPECT_EQ(PlayState::getRatesScore(1, -300), -307);
    // Above rate 1 the curve keeps compounding.
    EXPECT_GT(PlayState::getRatesScore(1.5, 350), 358);
}

TEST_F(PlayTest, FourJudgementsWithSimpleAccuracy) {
    start();
    EXPECT_EQ(hitLate(*this, 0), "sick");
    EXPECT_EQ(session->combo, 1);
    EXPECT_EQ(hitLate(*this, 60), "good");
    EXPECT_EQ(hitLate(*this, 100), "bad");
    EXPECT_EQ(hitLate(*this, 140), "shit");

    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(PlayState::goods, 1);
    EXPECT_EQ(PlayState::bads, 1);
    EXPECT_EQ(PlayState::shits, 1);
    EXPECT_EQ(PlayState::misses, 1) << "a shit counts as a miss";
    // The shit broke the combo, then the hit itself counted.
    EXPECT_EQ(session->combo, 1);
    EXPECT_EQ(PlayState::highestCombo, 2);
    EXPECT_EQ(session->songScore, 358 + 204 + 0 - 307);
    // Each judgement has its own health step: sick +0.04, good +0.02, bad +0.01 and shit -0.05,
    // which together leave 1.02.
    EXPECT_NEAR(session->health, 1 + 0.04 + 0.02 + 0.01 - 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(session->totalNotesHit, 1.25);
    // The shit also raises misses but is still one judged note, so the total is 4 and not 5.
    // Accuracy is the share of that total: 1.25 / 4 gives 31.25%.
    EXPECT_EQ(session->totalPlayed, 4);
    EXPECT_DOUBLE_EQ(session->accuracy, 31.25);
    EXPECT_FALSE(session->ss);
    EXPECT_FALSE(session->scoreTxt->text().empty());

    ASSERT_EQ(session->saveNotes.size(), 4u);
    // The fields are strum time, sustain length, lane and ms off, where late is positive.
    EXPECT_EQ(session->saveNotes[1], (std::array<double, 4>{1000, 0, 0, 60}));
    EXPECT_EQ(session->saveJudge, (std::vector<std::string>{"sick", "good", "bad", "shit"}));
}

TEST_F(PlayTest, TimingCurveAccuracyScoresEarlyAndLateAlike) {
    start();
    save().set("accuracyMod", 1);
    hitLate(*this, 0);
    EXPECT_DOUBLE_EQ(session->totalNotesHit, 1);
    hitLate(*this, 30);
    // totalNotesHit is a running sum, so each hit's share is found by subtracting what came
    // before: the 1 of the exact hit here, and that plus the late share for the early hit.
    const double late = session->totalNotesHit - 1;
    hitLate(*this, -30);
    const double early = session->totalNotesHit - 1 - late;
    EXPECT_DOUBLE_EQ(late, EtternaFunctions::wife3(30, Conductor::timeScale));
    EXPECT_DOUBLE_EQ(early, late);
    EXPECT_LT(late, 1);
    EXPECT_DOUBLE_EQ(session->accuracy, session->totalNotesHit / 3 * 100);
    // The simple column is not added on top.
    EXPECT_EQ(PlayState::sicks, 3);
}

TEST_F(PlayTest, HealthOfAJudgement) {
    start();
    session->health = 2;
    hitLate(*this, 0);
    EXPECT_DOUBLE_EQ(session->health, 2) << "no sick gain at full health";
    hitLate(*this, 60);
    EXPECT_DOUBLE_EQ(session->health, 2.02) << "a good still adds; the frame caps it";
    frameAt(1100);
    EXPECT_DOUBLE_EQ(session->health, 2);

    session->health = 1;
    // Both modifiers apply on top of the judgement's own step: a bad gives 0.01, healthincrease
    // adds 0.05 and weak takes 0.005, so health goes from 1 to 1.055.
    session->healthincrease = 0.05;
    session->weak = 0.005;
    hitLate(*this, 100);
    EXPECT_NEAR(session->health, 1 + 0.01 + 0.05 - 0.005, 1e-12);
}

TEST_F(PlayTest, MissAccounting) {
    start();
    // Checked first so that a pal without this animation fails here, and not at the reaction
    // expected after the miss.
    ASSERT_TRUE(PlayState::pal->animOffsets.count("sad"));
    session->combo = 6;
    session->songScore = 100;
    auto note = live(1000, 2);
    // The position is 234 ms past the note, yet the record below holds -166: a miss with a note
    // stores that fixed offset, not the measured one.
    Conductor::songPosition = 1234;
    session->noteMiss(2, note);
    EXPECT_EQ(PlayState::pal->animation().name(), "sad");
    EXPECT_EQ(PlayState::hero->animation().name(), "singUPmiss");
    EXPECT_EQ(session->combo, 0);
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_EQ(session->songScore, 90);
    EXPECT_EQ(session->totalPlayed, 1);
    EXPECT_EQ(session->health, 1) << "a miss itself costs no health";
    ASSERT_EQ(session->saveNotes.size(), 1u);
    EXPECT_EQ(session->saveNotes[0], (std::array<double, 4>{1000, 0, 2, -166}));
    EXPECT_EQ(session->saveJudge.back(), "miss");

    // Combo 5 is not enough for the pal, a sustain piece costs no score, and the
    // timing-curve mode takes a whole note off.
    PlayState::pal->playAnim("danceLeft");
    session->combo = 5;
    save().set("accuracyMod", 1);
    // The last argument makes this a sustain piece that follows the first note. It is never put on
    // the playfield; noteMiss works from the pointer it is given.
    auto piece = std::make_shared<Note>(1100, 1, note, true);
    session->noteMiss(1, piece);
    EXPECT_EQ(PlayState::pal->animation().name(), "danceLeft");
    EXPECT_EQ(session->songScore, 90);
    // The first miss, under simple accuracy, took nothing off, so the whole -1 comes from this
    // one.
    EXPECT_DOUBLE_EQ(session->totalNotesHit, -1);
    // Without a note the record takes the song position.
    session->noteMiss(3, nullptr);
    EXPECT_EQ(session->saveNotes.back()[0], 1234);
    // A miss without a note costs the same 10 points as a missed head.
    EXPECT_EQ(session->songScore, 80);

    PlayState::hero->stunned = true;
    session->noteMiss(0, nullptr);
    EXPECT_EQ(PlayState::misses, 3) << "a stunned player's misses are ignored";
    EXPECT_EQ(session->saveNotes.size(), 3u);
}

TEST_F(PlayTest, NotesPerSecondCountsOnlyTheLastSecond) {
    // Set up before the session starts so that hits are stamped with this clock. The song position
    // stays at 1000 throughout, so the counts below can come only from the clock's advance.
    engine::clock::ManualClock clock(50'000);
    start();
    // A steady stream: a hit every 300 ms.
    for (int i = 0; i < 6; ++i) {
        hitLate(*this, 0);
        frameAt(1000);
        clock.advanceMs(300);
    }
    // Hits at 0, 300, ... 1500 ms; at 1800 only those after 800 count.
    frameAt(1000);
    EXPECT_EQ(session->nps, 3);
    // The peak came earlier: at 900 ms the hits at 0, 300, 600 and 900 were all inside the last
    // second. At 1800 three are left: 900, 1200 and 1500.
    EXPECT_EQ(session->maxNPS, 4);
    // No hit follows, so the frame itself has to drop the old ones, while the peak stays.
    clock.advanceMs(2000);
    frameAt(1000);
    EXPECT_EQ(session->nps, 0);
    EXPECT_EQ(session->maxNPS, 4);
}

TEST_F(PlayTest, PopUpShowsTheComboBeforeTheHit) {
    start();
    const struct {
        int comboBefore;
        std::vector<std::string> digits;
    } rows[] = {{0, {"0", "0", "0"}},
                {5, {"0", "0", "5"}},
                {42, {"0", "4", "2"}},
                {1234, {"1", "2", "3", "4"}}};
    for (const auto& row : rows) {
        // Digits from the previous row are still listed, since no frame has run to fade them, and
        // would spoil the count. The number is padded to three digits and grows to four from 1000
        // on.
        session->visibleCombos.clear();
        session->combo = row.comboBefore;
        hitLate(*this, 12.3456);
        ASSERT_EQ(session->visibleCombos.size(), row.digits.size()) << row.comboBefore;
        EXPECT_EQ(session->combo, row.comboBefore + 1);
    }
    // 12.3456 is rounded to three decimals.
    EXPECT_EQ(session->currentTimingShown->text(), "12.346ms");
    EXPECT_EQ(session->currentTimingShown->color(), engine::Color(0xFF00FFFF));
    // Only one timing text is on the state at a time.
    int timingTexts = 0;
    for (const auto& member : session->members()) {
        // The score line is a text too and is left out, and empty slots in the member list are
        // skipped. A count of 1 after four hits shows that each new timing text replaces the one
        // before.
        timingTexts +=
            member && dynamic_cast<engine::Text*>(member.get()) && member != session->scoreTxt;
    }
    EXPECT_EQ(timingTexts, 1);
}

TEST_F(PlayTest, PopUpPlacementAndItsFades) {
    start();
    save().set("changedHit", true);
    save().set("changedHitX", 300);
    save().set("changedHitY", 200);
    const size_t before = session->members().size();
    hitLate(*this, 0);
    // Judgement image, timing text and three digits; the combo anchor is never shown.
    EXPECT_EQ(session->members().size(), before + 5);
    ASSERT_EQ(session->visibleCombos.size(), 3u);
    EXPECT_DOUBLE_EQ(session->visibleCombos[0]->y, 270);
    EXPECT_DOUBLE_EQ(session->visibleCombos[0]->x, 300 - 50 + 15);

    // The digits fade after a delay of two crochets' thousandths and leave the visible list;
    // at 60 frames a second the timing text sees fewer than 20 fade steps and stays.
    for (int i = 0; i < 150; ++i) {
        frameAt(1000);
    }
    EXPECT_TRUE(session->visibleCombos.empty());
    ASSERT_TRUE(session->currentTimingShown);
    EXPECT_LT(session->timeShown, 20);
    // Each counted step takes 0.02 off the alpha, so with fewer than 20 steps the text is still
    // above 0.6.
    EXPECT_NEAR(session->currentTimingShown->alpha(), 1 - 0.02 * session->timeShown, 1e-9);

    // At 144 frames a second it fades through 20 steps and is taken off.
    hitLate(*this, 0);
    // 400 frames at 144 a second last about 2.8 s, close to the 2.5 s of the first loop. The
    // difference is the number of frames, because the fade advances per frame and not by elapsed
    // time.
    for (int i = 0; i < 400; ++i) {
        frameAt(1000, 1.0 / 144);
    }
    EXPECT_FALSE(session->currentTimingShown);
}

TEST_F(PlayTest, BotPlayAndBattleBoxPopUps) {
    start();
    PlayStateChangeables::botPlay = true;
    // The note is hit 20 ms late, but bot play shows zero.
    hitLate(*this, 20);
    EXPECT_EQ(session->currentTimingShown->text(), "0ms");

    session->fakemode = true;
    session->visibleCombos.clear();
    // The bot's first hit has already scored, so the second is measured as a difference.
    const int score = session->songScore;
    hitLate(*this, 20);
    EXPECT_EQ(session->songScore - score, 358) << "judging goes on in the battle box";
    for (const auto& digit : session->visibleCombos) {
        // In the battle box the pop-ups are still created, but placed far off to the left. The
        // list was cleared above because the earlier digits are on screen and would fail this
        // check.
        EXPECT_LT(digit->x, -10000);
    }
    EXPECT_LT(session->currentTimingShown->x, -5000);
}

TEST_F(PlayTest, LuckyNoteRollsButScoresNothing) {
    start();
    // With no luck the roll is certain to be bad, as the last loop of this test confirms.
    session->luck = 0;
    // The last argument makes it a lucky note. It is queued, so spawnAll has to bring it in before
    // it can be hit.
    auto note = queue(1000, 1, true, 0, true);
    spawnAll();
    Conductor::songPosition = 1000;
    session->goodNoteHit(note);
    EXPECT_EQ(session->songScore, 0);
    EXPECT_EQ(session->combo, 0);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(session->totalPlayed, 1) << "counted as one judged note";
    EXPECT_EQ(session->totalNotesHit, 0);
    EXPECT_NE(PlayState::hero->animation().name(), "singDOWN");
    EXPECT_EQ(session->saveNotes.size(), 1u);
    // The receptor still lights up, although the hero does not sing.
    EXPECT_EQ(PlayState::playerStrums->members()[1]->animation().name(), "confirm");

    int good = 0, more = 0, bad = 0;
    session->luck = 100;
    for (int i = 0; i < 2000; ++i) {
        switch (session->rollLuck()) {
        case PlayState::LuckRoll::Good:
            good++;
            break;
        case PlayState::LuckRoll::MoreLuck:
            more++;
            break;
        case PlayState::LuckRoll::Bad:
            bad++;
            break;
        }
    }
    EXPECT_EQ(bad, 0);
    // At luck 100 the rolls split about 70 to 30 between Good and MoreLuck. For 2000 rolls the
    // standard deviation is about 0.01, so a margin of 0.04 keeps chance failures rare.
    EXPECT_NEAR(good / 2000.0, 0.7, 0.04);
    session->luck = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(session->rollLuck(), PlayState::LuckRoll::Bad);
    }
}

TEST_F(PlayTest, SustainPieceHitTwiceChangesNothingMore) {
    start();
    auto head = queue(1000, 0, true, 300);
    spawnAll();
    // Member 0 is the head, so this is the first piece of its chain.
    auto piece = session->notes->members()[1];
    ASSERT_TRUE(piece->isSustainNote);
    Conductor::songPosition = 1150;
    session->goodNoteHit(piece);
    EXPECT_TRUE(piece->wasGoodHit);
    EXPECT_TRUE(piece->alive) << "a hit piece stays until its time";
    EXPECT_EQ(session->saveNotes.back()[1], -1);
    const int score = session->songScore;
    const size_t records = session->saveNotes.size();
    // A nonzero value shows that the second call is not skipped entirely: it still clears mashing,
    // then leaves score and records as they were.
    session->mashing = 3;
    session->goodNoteHit(piece);
    EXPECT_EQ(session->mashing, 0);
    EXPECT_EQ(session->songScore, score);
    EXPECT_EQ(session->saveNotes.size(), records);
    EXPECT_EQ(session->totalPlayed, 0) << "pieces never count in the accuracy";
}

} // namespace
