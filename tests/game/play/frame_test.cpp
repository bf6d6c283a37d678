// The frame update's own rules: spawning, the tempo segments, the hittable list, the health
// drains, the effect state and its award, the zoom easing, pausing, and deaths.
#include "play_fixture.hpp"

#include "engine/fx/timer.hpp"
#include "game/shell/Event.hpp"

namespace {

using play_test::PlayTest;

// Queued notes wait in unspawnNotes, and a frame moves at most one of them to the playfield. At
// position 0 the two notes at 3000 are in reach. The note at 20000 comes in at 6001, where it is
// 13999 ms ahead, just under fourteen seconds.
TEST_F(PlayTest, OneNoteSpawnsPerFrameWithinFourteenSeconds) {
    start();
    queue(3000, 0);
    queue(3000, 1);
    queue(20000, 2);
    frameAt(0);
    EXPECT_EQ(session->notes->countLiving(), 1);
    EXPECT_EQ(session->notes->members()[0]->cameras->front(), session->camHUD);
    frameAt(0);
    EXPECT_EQ(session->notes->countLiving(), 2) << "equal times still come one frame apart";
    frameAt(0);
    EXPECT_EQ(session->notes->countLiving(), 2) << "20 s ahead is not due yet";
    frameAt(6001);
    EXPECT_TRUE(session->unspawnNotes.empty());
    EXPECT_TRUE(session->notes->members().back()->alive);
    EXPECT_EQ(session->notes->members().back()->strumTime, 20000);
    // One step for each of the three spawns.
    EXPECT_EQ(session->currentLuaIndex, 3);
}

TEST_F(PlayTest, TempoSegmentsAreRebuiltOnTheFifthFrame) {
    // Two of the three events are BPM changes. The Camera event between them must not become a
    // segment, hence the two timings expected below.
    PlayState::SONG->eventObjects =
        std::vector<Event>{Event("Init BPM", 0, 100, "BPM Change"), Event("other", 2, 0, "Camera"),
                           Event("Faster", 16, 200, "BPM Change")};
    start();
    // Emptied so that whatever the table holds after the start cannot pass for the frame update's
    // own rebuild.
    TimingStruct::clearTimings();
    for (int frame = 1; frame <= 4; ++frame) {
        frameAt(0);
        EXPECT_TRUE(TimingStruct::AllTimings.empty()) << frame;
    }
    frameAt(0);
    ASSERT_EQ(TimingStruct::AllTimings.size(), 2u);
    EXPECT_EQ(TimingStruct::AllTimings[0]->endBeat, 16);
    // The second segment starts where the first ends: 16 beats at 100 / 60 beats a second is 9.6,
    // so startTime is in seconds.
    EXPECT_DOUBLE_EQ(TimingStruct::AllTimings[1]->startTime, 16 / (100.0 / 60));
    TimingStruct::clearTimings();
    frameAt(0);
    EXPECT_TRUE(TimingStruct::AllTimings.empty()) << "only once";
}

TEST_F(PlayTest, HittableListIsTheFramesPlayerNotesByTime) {
    start();
    // The notes go in out of time order, so the result also shows the sorting. The one at 1050 is
    // the opponent's and the one at 4000 is three seconds away; neither may appear in the list.
    live(1100, 1);
    live(1000, 0);
    live(1050, 3, false);
    live(4000, 2);
    frameAt(1000);
    frameAt(1000);
    std::vector<double> times;
    for (const auto& note : session->closestNotes) {
        times.push_back(note->strumTime);
    }
    EXPECT_EQ(times, (std::vector<double>{1000, 1100}));
}

TEST_F(PlayTest, PoisonAndRegenerationDrainTogetherButNeverKill) {
    start();
    // The two values work against each other: 0.09 - 0.075 leaves a drain of 0.015, spread over
    // the 60 frames, so health ends at 0.985.
    session->poison = 0.09;
    session->regenincrease = 0.075;
    for (int i = 0; i < 60; ++i) {
        frameAt(1000);
    }
    EXPECT_NEAR(session->health, 1 - 0.015, 1e-9);

    session->regenincrease = 0;
    // At a sixtieth of the value per frame this would take about 1.67, more than the health left,
    // so the 0.01 expected next is a floor and not the result of the subtraction.
    session->poison = 100;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(session->health, 0.01);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(session->health, 0.01) << "nothing acts at or below 0.1";
    EXPECT_EQ(PlayState::storydeaths, 0);
}

class EffectIcons : public PlayTest {
public:
    // Takes the addresses of the session's icon pointers, because the pointers themselves are
    // replaced. A new sprite has alpha 1 and so counts as fully shown. Call it after start(), and
    // hide icons one by one from there.
    void showAll() {
        auto& s = *session;
        for (auto* icon : {&s.regenicon, &s.poisonicon, &s.invisicon, &s.stronkicon, &s.weakicon,
                           &s.blindicon, &s.speedicon, &s.luckicon}) {
            *icon = std::make_shared<engine::Sprite>();
        }
    }
};

TEST_F(EffectIcons, AllEightAtOnceEarnTheAwardOnlyWhenPlayed) {
    start();
    showAll();
    // Seven shown icons are enough for haseffect, but the award needs the eighth.
    session->luckicon->setAlpha(0);
    frameAt(1000);
    EXPECT_TRUE(session->haseffect);
    EXPECT_FALSE(save()["alleffects"].toBool());

    PlayState::loadRep = true;
    session->luckicon->setAlpha(1);
    frameAt(1000);
    EXPECT_FALSE(save()["alleffects"].toBool()) << "no award from a replay";

    PlayState::loadRep = false;
    frameAt(1000);
    EXPECT_TRUE(save()["alleffects"].toBool());

    for (auto* icon :
         {session->regenicon.get(), session->poisonicon.get(), session->invisicon.get(),
          session->stronkicon.get(), session->weakicon.get(), session->blindicon.get(),
          session->speedicon.get(), session->luckicon.get()}) {
        icon->setAlpha(0.99);
    }
    frameAt(1000);
    EXPECT_FALSE(session->haseffect) << "only a fully shown icon counts";
    // With no icon fully shown, dodown alone is enough to set haseffect.
    session->dodown = true;
    frameAt(1000);
    EXPECT_TRUE(session->haseffect);
}

TEST_F(EffectIcons, PauseIsRefusedDuringAnEffectAndInTheBattleBox) {
    start();
    session->canPause = true;
    showAll();
    inject({engine::scripted::keyDown(engine::Key::ENTER)});
    frameAt(1000);
    EXPECT_FALSE(session->paused) << "an effect icon is fully shown";
    EXPECT_TRUE(session->persistentUpdate);

    // The icons are hidden and a frame is run before fakemode is set; otherwise the next refusal
    // could still come from an effect and would prove nothing about the battle box.
    session->luckicon->setAlpha(0);
    for (auto* icon : {session->regenicon.get(), session->poisonicon.get(),
                       session->invisicon.get(), session->stronkicon.get(), session->weakicon.get(),
                       session->blindicon.get(), session->speedicon.get()}) {
        icon->setAlpha(0);
    }
    frameAt(1000);
    session->fakemode = true;
    // ENTER is still down from the first try, so it has to go up and down again to count as a new
    // press.
    inject({engine::scripted::keyUp(engine::Key::ENTER),
            engine::scripted::keyDown(engine::Key::ENTER)});
    frameAt(1000);
    frameAt(1000);
    EXPECT_FALSE(session->paused);
    EXPECT_TRUE(session->persistentUpdate);

    session->fakemode = false;
    inject({engine::scripted::keyUp(engine::Key::ENTER)});
    frameAt(1000);
    inject({engine::scripted::keyDown(engine::Key::ENTER)});
    frameAt(1000);
    // The stand-in pause overlay closes on the same key at once; the session did pause.
    EXPECT_FALSE(session->persistentUpdate);
}

TEST_F(PlayTest, ZoomEasesBackBelow320Bpm) {
    start();
    session->camZooming = true;
    // The frame first brings the saved 1.5 down to 1.2, then eases the HUD towards that value. One
    // frame closes a twentieth of the gap: 1.3 becomes 1.295.
    save().set("zoom", 1.5);
    session->camHUD->zoom = 1.3;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(save()["zoom"].toFloat(), 1.2) << "the setting is kept in range";
    EXPECT_DOUBLE_EQ(session->camHUD->zoom, 1.2 + (1.3 - 1.2) * 0.95);
    EXPECT_DOUBLE_EQ(session->camNotes->zoom, session->camHUD->zoom);

    // The limit is exclusive: at exactly 320 the HUD stays at 1.295, although it has not yet
    // reached 1.2.
    Conductor::changeBPM(320);
    const double held = session->camHUD->zoom;
    frameAt(1000);
    EXPECT_DOUBLE_EQ(session->camHUD->zoom, held);
}

TEST_F(PlayTest, DeathByHealthCountsOnceAndRestoresTheChartSpeed) {
    PlayState::SONG = play_test::smallChart("Iron Will");
    start();
    // Changed after the start, so the 3 found at the end must have been put back by the death.
    PlayState::SONG->speed = 5;
    session->health = 0;
    session->healthBattle = 0; // a second death in the same frame
    frameAt(1000);
    EXPECT_EQ(PlayState::storydeaths, 1);
    EXPECT_TRUE(PlayState::hero->stunned);
    EXPECT_TRUE(session->paused);
    EXPECT_FALSE(session->persistentUpdate);
    EXPECT_DOUBLE_EQ(PlayState::SONG->speed, 3);
}

TEST_F(PlayTest, NoDeathWhileProtected) {
    start();
    session->health = 0;
    // The two guards are tried one at a time: cannotDie in the first frame, then a cleared candie
    // with cannotDie off again.
    session->cannotDie = true;
    frameAt(1000);
    session->cannotDie = false;
    session->candie = false;
    frameAt(1000);
    EXPECT_EQ(PlayState::storydeaths, 0);
    EXPECT_FALSE(PlayState::hero->stunned);
}

TEST_F(PlayTest, BoxHitPointsDeathStopsTheWaves) {
    start();
    // Ten seconds cannot run out within the single frame below, so an inactive timer afterwards
    // means that the death cancelled it.
    session->spadetimer = engine::Timer::create()->start(10, nullptr, 0);
    session->healthBattle = 0;
    frameAt(1000);
    EXPECT_EQ(PlayState::storydeaths, 1);
    EXPECT_FALSE(session->spadetimer->active);
}

TEST_F(PlayTest, ResetKeyIsNoDeath) {
    start();
    save().set("resetButton", true);
    session->startTimer = engine::Timer::create()->start(10);
    inject({engine::scripted::keyDown(engine::Key::R)});
    frameAt(1000);
    // A death stuns the hero too, so the unchanged storydeaths is what tells a reset from a death.
    EXPECT_TRUE(PlayState::hero->stunned);
    EXPECT_EQ(PlayState::storydeaths, 0);
}

} // namespace
