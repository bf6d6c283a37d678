// The frame's note pass: placement in both layouts, the opponent singing its notes, late player
// notes charged, sustain chains, status-effect notes and the battle box's automatic play.
#include "play_fixture.hpp"

#include "engine/audio/sound.hpp"

namespace {

using play_test::PlayTest;

std::vector<double> aliveTimes(PlayState& s) {
    std::vector<double> times;
    s.notes->forEachAlive([&](const std::shared_ptr<Note>& n) { times.push_back(n->strumTime); });
    return times;
}

TEST_F(PlayTest, PlacementFollowsTheClockInBothLayouts) {
    start();
    auto note = live(2000, 1);
    frameAt(1000);
    const auto& receptor = *PlayState::playerStrums->members()[1];
    // Upscroll: 0.45 px per ms at the chart's speed 1, below the receptor.
    EXPECT_DOUBLE_EQ(note->y, receptor.y + 0.45 * 1000 - note->noteYOff);
    EXPECT_DOUBLE_EQ(note->x, receptor.x);

    PlayStateChangeables::useDownscroll = true;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(note->y, receptor.y - 0.45 * 1000 - note->noteYOff);
    // A flip effect turns the layout round without the setting changing.
    session->doup = true;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(note->y, receptor.y + 0.45 * 1000 + note->noteYOff);

    // The setting's speed, unless it is exactly 1.
    session->doup = false;
    PlayStateChangeables::useDownscroll = false;
    PlayStateChangeables::scrollSpeed = 2;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(note->y, receptor.y + 0.45 * 1000 * 2 + note->noteYOff);
    PlayStateChangeables::scrollSpeed = 1.0000001;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(note->y, receptor.y + 0.45 * 1000 * 1 + note->noteYOff)
        << "rounded to two decimals, 1.0000001 plays as 1";
}

TEST_F(PlayTest, SustainEndPieceSitsLowerInDownscroll) {
    start();
    queue(2000, 0, true, 300);
    spawnAll();
    auto end = session->notes->members().back();
    ASSERT_TRUE(end->animation().name().ends_with("end"));
    const auto& receptor = *PlayState::playerStrums->members()[0];
    frameAt(1000);
    const double upY = end->y;
    EXPECT_DOUBLE_EQ(upY, receptor.y - 0.45 * (1000 - end->strumTime) + end->noteYOff);
    PlayStateChangeables::useDownscroll = true;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(end->y, receptor.y + 0.45 * (1000 - end->strumTime) - end->noteYOff +
                                 end->prevNote().height);
}

TEST_F(PlayTest, OpponentSingsItsNotesWhenDue) {
    start();
    auto vocals = std::make_shared<engine::Sound>();
    vocals->setVolume(0.2);
    session->vocals = vocals;
    auto note = live(1000, 3, false);
    frameAt(990);
    frameAt(990);
    EXPECT_TRUE(note->alive) << "not before its time";
    frameAt(1000);
    frameAt(1001);
    EXPECT_FALSE(note->alive);
    EXPECT_TRUE(note->destroyed());
    EXPECT_EQ(PlayState::rival->animation().name(), "singRIGHT");
    EXPECT_EQ(PlayState::cpuStrums->members()[3]->animation().name(), "confirm");
    EXPECT_TRUE(session->camZooming);
    EXPECT_DOUBLE_EQ(vocals->volume(), 1);
    // The opponent's notes never count for or against the player.
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(session->totalPlayed, 0);
    EXPECT_EQ(session->songScore, 0);
}

TEST_F(PlayTest, LatePlayerNoteIsChargedOnTheFirstFrameAfterTheWindow) {
    start();
    auto vocals = std::make_shared<engine::Sound>();
    session->vocals = vocals;
    auto note = live(1000, 2);
    frameAt(1166);
    EXPECT_TRUE(note->alive) << "166 ms late is still in the window";
    frameAt(1167);
    EXPECT_FALSE(note->alive);
    EXPECT_FALSE(note->visible);
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_NEAR(session->health, 0.85, 1e-12);
    EXPECT_EQ(session->songScore, -10);
    EXPECT_EQ(session->combo, 0);
    EXPECT_DOUBLE_EQ(vocals->volume(), 0);
    EXPECT_EQ(session->saveJudge, std::vector<std::string>{"miss"});
}

TEST_F(PlayTest, MissedChainHeadFadesTheChainAndCostsOnce) {
    start();
    auto head = queue(1000, 0, true, 450);
    spawnAll();
    ASSERT_EQ(head->children.size(), 3u);
    frameAt(1200);
    EXPECT_NEAR(session->health, 0.85, 1e-12);
    EXPECT_EQ(PlayState::misses, 1);
    for (const auto& weak : head->children) {
        auto piece = weak.lock();
        EXPECT_DOUBLE_EQ(piece->alpha(), 0.3);
        EXPECT_FALSE(piece->sustainActive);
    }
    // The faded pieces pass without another charge.
    const double health = session->health;
    const int misses = PlayState::misses;
    for (double t = 1300; t <= 1700; t += 50) {
        frameAt(t);
    }
    EXPECT_TRUE(aliveTimes(*session).empty());
    EXPECT_DOUBLE_EQ(session->health, health);
    EXPECT_EQ(PlayState::misses, misses);
}

TEST_F(PlayTest, LuckyNotesPassFreely) {
    start();
    auto vocals = std::make_shared<engine::Sound>();
    session->vocals = vocals;
    queue(1000, 1, true, 0, true);
    spawnAll();
    frameAt(1300);
    EXPECT_TRUE(aliveTimes(*session).empty());
    EXPECT_DOUBLE_EQ(session->health, 1);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(vocals->volume(), 1);
}

TEST_F(PlayTest, LateNotesAreChargedDuringTheFlip) {
    start();
    // Downscroll with the flip effect: notes move as in upscroll and are still charged.
    PlayStateChangeables::useDownscroll = true;
    session->doup = true;
    live(1000, 0);
    frameAt(1300);
    EXPECT_TRUE(aliveTimes(*session).empty());
    EXPECT_EQ(PlayState::misses, 1);
}

TEST_F(PlayTest, BattleBoxPlaysThePlayersNotes) {
    start();
    session->fakemode = true;
    // Early enough to be judged sick at once by the automatic play.
    live(1030, 0);
    live(1200, 1);
    frameAt(1000);
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(aliveTimes(*session), std::vector<double>{1200});
    // A note the automatic play could not reach in time is taken as a hit, not a miss.
    session->fakemode = false;
    frameAt(1300);
    session->fakemode = true;
    frameAt(1400);
    EXPECT_EQ(PlayState::bads, 1);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(session->health, 1 + 0.04 + 0.01);
    EXPECT_TRUE(aliveTimes(*session).empty());
}

} // namespace
