// The rules around the scripted steps: scripted steps leave sprites that do not exist yet alone,
// the blades rise from step 1071 on, the box leaves at 1081 and the battle fades at 1535, the
// taunt rule, the vocal resync tolerance and the step-timed backgrounds.
#include "engine/scene/camera.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/text/text.hpp"
#include "game/actors/Stage.hpp"
#include "scripted_fixture.hpp"

using namespace scripted_test;

namespace {

class StepRulesTest : public ScriptedTest {
protected:
    // The step hook called for one step, as the base state calls it.
    void stepOn(PlayState& state, int step) {
        state.curStep = step;
        state.updateBeat();
        state.stepHit();
    }
};

} // namespace

TEST_F(StepRulesTest, ScriptedStepsDoNothingForSpritesThatDoNotExistYet) {
    auto state = playSong("skirmish");
    state->cannotDie = true;
    // The battle box was never opened: its sprites, the blades and the overlay do not exist.
    for (int step : {1071, 1081, 1082, 1086, 1398, 1404, 1535}) {
        SCOPED_TRACE(step);
        stepOn(*state, step);
    }
    EXPECT_FALSE(state->blade);
    EXPECT_FALSE(state->box);
    EXPECT_FALSE(state->battlebar);
    EXPECT_FALSE(state->b);
    // What does not need them still happens: the arrow group half a second after 1086, the TNT
    // pictures of 1398, the chromatic offset, the fade of the battle camera and the hurt guard.
    hold(0.6);
    EXPECT_TRUE(state->arrowattack);
    EXPECT_TRUE(state->canarrow);
    EXPECT_TRUE(state->btnt);
    EXPECT_DOUBLE_EQ(state->chromnumber, 0.0025);
    state->canhurt = true;
    hold(5.1);
    EXPECT_EQ(state->camBattle->alpha, 0);
    EXPECT_FALSE(state->canhurt);

    // The same on the song's beats: no light columns, no arrow group.
    state->arrowattack.reset();
    state->scythelight.reset();
    for (int beat : {272, 276, 301, 303, 317}) {
        stepOn(*state, beat * 4);
    }
    EXPECT_EQ(state->speed, 3.5);
    EXPECT_TRUE(state->aa);
    EXPECT_TRUE(state->w);

    // And in the other songs: the heart picture and the shield of "xbeat".
    auto xbeat = playSong("xbeat");
    xbeat->sad.reset();
    xbeat->heroShield.reset();
    stepOn(*xbeat, 91);
    stepOn(*xbeat, 2110);
    EXPECT_EQ(PlayState::hero->alpha(), 1);
}

TEST_F(StepRulesTest, BladesRiseOnEveryStepFromStep1071) {
    auto state = playSong("skirmish");
    state->cannotDie = true;
    state->healthBattle = 1e6;
    skimTo(1060);
    // The blades of the battle's scythe wave, wherever it has put them.
    for (auto* blade : {&state->blade, &state->bladef}) {
        if (!*blade) {
            *blade = std::make_shared<engine::Sprite>(0, 1000);
            state->add(*blade);
        }
    }
    const double start = state->blade->y;
    reachStep(1070);
    hold(1.1);
    EXPECT_EQ(state->blade->y, start);
    reachStep(1071);
    hold(1.1);
    EXPECT_DOUBLE_EQ(state->blade->y, start - 750);
    EXPECT_DOUBLE_EQ(state->bladef->y, start - 750);
    reachStep(1072);
    hold(1.1);
    EXPECT_DOUBLE_EQ(state->blade->y, start - 1500);
}

TEST_F(StepRulesTest, BoxLeavesAtStep1081AndTheBattleFadesFrom1535) {
    auto state = playSong("skirmish");
    state->cannotDie = true;
    state->healthBattle = 1e6;
    skimTo(696);
    hold(2.5); // the box flies in, the health display rises
    ASSERT_TRUE(state->box);
    const double boxY = state->box->y;
    reachStep(1081);
    hold(1.1);
    EXPECT_DOUBLE_EQ(state->box->y, boxY - 500);
    EXPECT_DOUBLE_EQ(state->box->angle, 360);
    EXPECT_EQ(state->battlebar->alpha(), 0);
    EXPECT_EQ(state->hp->alpha(), 0);
    EXPECT_EQ(state->hpbarBattle->alpha(), 0);

    reachStep(1086);
    hold(0.6);
    EXPECT_DOUBLE_EQ(state->b->alpha(), 0.8);
    EXPECT_TRUE(state->canarrow);
    EXPECT_EQ(state->arrowattack->cameras->front(), state->camBattle);

    skimTo(1398);
    hold(2.1);
    ASSERT_TRUE(state->btnt);
    EXPECT_EQ(state->btnt->x, 187);
    EXPECT_EQ(state->btnt2->x, 909);
    EXPECT_EQ(state->btnt->y, 248);
    hold(2.0); // the spin starts a second after they appear and takes three
    EXPECT_DOUBLE_EQ(state->btnt->angle, 360);

    skimTo(1535);
    hold(5.1);
    EXPECT_EQ(state->camBattle->alpha, 0);
    EXPECT_EQ(state->b->alpha(), 0);
}

TEST_F(StepRulesTest, ATauntStartsOnceAndIsLeftToRun) {
    auto state = playSong("xbeat");
    auto& rival = *PlayState::rival;
    stepOn(*state, 2125);
    ASSERT_EQ(rival.animation().name(), "bruh");
    // Played to its end, it is not started again by the next step of the range.
    rival.animation().finish();
    stepOn(*state, 2126);
    EXPECT_TRUE(rival.animation().finished());
    // The range ends at 3999.
    rival.playAnim("idle", true);
    stepOn(*state, 3999);
    EXPECT_EQ(rival.animation().name(), "bruh");
    rival.playAnim("idle", true);
    stepOn(*state, 4001);
    EXPECT_EQ(rival.animation().name(), "idle");
}

TEST_F(StepRulesTest, VocalsAreResyncedOnlyBeyondTwentyMilliseconds) {
    auto state = playSong("relinked");
    const double music = engine::G::sound().music()->time();
    struct Case {
        double drift;
        bool resyncs;
    };
    for (const Case c :
         {Case{20, false}, Case{-20, false}, Case{20.001, true}, Case{-20.001, true}}) {
        SCOPED_TRACE(c.drift);
        Conductor::songPosition = music - c.drift;
        stepOn(*state, state->curStep);
        EXPECT_EQ(Conductor::songPosition == music, c.resyncs);
    }
}

TEST_F(StepRulesTest, StepTimedBackgroundsToggleOrFade) {
    auto state = playSong("relinked");
    auto shown = std::make_shared<engine::Sprite>();
    auto other = std::make_shared<engine::Sprite>();
    shown->setAlpha(0);
    PlayState::Stage->swagBacks = {{"shown", shown}, {"other", other}};
    PlayState::Stage->slowBacks = {{40, {shown}}};

    PlayState::Stage->hideLastBG = false;
    stepOn(*state, 39);
    EXPECT_TRUE(shown->visible);
    stepOn(*state, 40);
    EXPECT_FALSE(shown->visible);
    EXPECT_TRUE(other->visible);

    PlayState::Stage->hideLastBG = true;
    PlayState::Stage->tweenDuration = 0.5;
    stepOn(*state, 40);
    hold(0.3);
    EXPECT_GT(shown->alpha(), 0);
    EXPECT_LT(other->alpha(), 1);
    hold(0.3);
    EXPECT_EQ(shown->alpha(), 1);
    EXPECT_EQ(other->alpha(), 0);
}
