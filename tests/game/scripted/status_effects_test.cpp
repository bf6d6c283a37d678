// Status effects of lucky notes: each effect's start, how long it lasts and its end, measured on
// a headless game with the song clock held; the redraw rules; and the Speed effect handing its
// addition back when the session ends first.
#include "engine/fx/bar.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/scene/g.hpp"
#include "game/actors/HealthIcon.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/actors/WiggleShader.hpp"
#include "game/shell/PlayStateChangeables.hpp"
#include "scripted_fixture.hpp"

#include <cstdio>
#include <functional>

using namespace scripted_test;

namespace {

constexpr double kFrame = 0.05;

enum class Outcome { Bad, Good, Luck };

// One timed effect: which roll gives it, how it shows, what it changes while it lasts.
struct EffectCase {
    const char* name;
    Outcome outcome;
    int draw; // the case the uniform draw picks
    PlayState::SpritePtr PlayState::*icon;
    PlayState::EmitterPtr PlayState::*emitter;
    double seconds;
    const char* meaning;
    std::function<bool(const PlayState&)> changed;
};

double chartSpeed() {
    return PlayState::SONG->speed;
}

const std::vector<EffectCase>& effectCases() {
    static const std::vector<EffectCase> cases = {
        {"Blind", Outcome::Bad, 0, &PlayState::blindicon, &PlayState::emitterblind, 8,
         "wave distortion on", [](const PlayState& s) { return s.doshader; }},
        {"Poison", Outcome::Bad, 1, &PlayState::poisonicon, &PlayState::emitterpoison, 15,
         "health -0.09 per second", [](const PlayState& s) { return s.poison == 0.09; }},
        {"Speed", Outcome::Bad, 2, &PlayState::speedicon, &PlayState::emitterspeed, 15,
         "chart scroll speed +1", [](const PlayState&) { return chartSpeed() == 2.5; }},
        {"Weakness", Outcome::Bad, 3, &PlayState::weakicon, &PlayState::emitterweak, 15,
         "hit health gain -0.005", [](const PlayState& s) { return s.weak == 0.005; }},
        {"Invisibility", Outcome::Bad, 4, &PlayState::invisicon, &PlayState::emitterinvis, 15,
         "player receptors fade to 0.1",
         [](const PlayState&) {
             bool faded = PlayState::playerStrums->length() == 4;
             PlayState::playerStrums->forEach(
                 [&](const std::shared_ptr<StaticArrow>& r) { faded = faded && r->alpha() < 1; });
             return faded;
         }},
        {"Regeneration", Outcome::Good, 0, &PlayState::regenicon, &PlayState::emitterregen, 17.5,
         "health +0.075 per second", [](const PlayState& s) { return s.regenincrease == 0.075; }},
        {"Strength", Outcome::Good, 1, &PlayState::stronkicon, &PlayState::emitterstronk, 17.5,
         "hit health gain +0.05", [](const PlayState& s) { return s.healthincrease == 0.05; }},
        {"Luck", Outcome::Luck, 0, &PlayState::luckicon, &PlayState::emitterluck, 20,
         "luck 10 -> 20 percent", [](const PlayState& s) { return s.luck == 20; }},
    };
    return cases;
}

// Nothing of any effect is left.
void expectCalm(const PlayState& s) {
    EXPECT_FALSE(s.doshader);
    EXPECT_DOUBLE_EQ(s.poison, 0);
    EXPECT_DOUBLE_EQ(s.weak, 0);
    EXPECT_DOUBLE_EQ(s.regenincrease, 0);
    EXPECT_DOUBLE_EQ(s.healthincrease, 0);
    EXPECT_EQ(s.luck, 10);
    EXPECT_DOUBLE_EQ(chartSpeed(), 1.5);
}

class StatusEffectsTest : public ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        state = playSong("warmup");
        state->cannotDie = true;
    }

    void trigger(Outcome outcome, int draw) {
        ASSERT_TRUE(arrangeDraws(outcome == Outcome::Bad ? 6 : 3, {draw}));
        switch (outcome) {
        case Outcome::Bad:
            state->badeffect();
            break;
        case Outcome::Good:
            state->goodeffect();
            break;
        case Outcome::Luck:
            state->luckincrease();
            break;
        }
    }

    std::shared_ptr<PlayState> state;
};

} // namespace

TEST_F(StatusEffectsTest, EachEffectStartsLastsItsTimeAndEnds) {
    std::printf("\n| effect       | roll      | active for | while active\n");
    for (const EffectCase& c : effectCases()) {
        SCOPED_TRACE(c.name);
        const auto& icon = (*state).*c.icon;
        const auto& emitter = (*state).*c.emitter;
        ASSERT_EQ(icon->alpha(), 0);
        trigger(c.outcome, c.draw);
        // Shown: the particles of the effect's stream become visible. Speed's icon lights a
        // frame later.
        EXPECT_EQ(emitter->alpha.start.min, 1);
        EXPECT_EQ(emitter->alpha.end.max, 0.5);
        hold(kFrame, kFrame);
        EXPECT_EQ(icon->alpha(), 1);
        hold(1.0, kFrame); // the receptor fade of Invisibility takes a second
        EXPECT_TRUE(c.changed(*state));
        EXPECT_TRUE(state->haseffect);

        double active = 1.0 + kFrame;
        while (icon->alpha() == 1 && active < 60) {
            hold(kFrame, kFrame);
            active += kFrame;
        }
        EXPECT_NEAR(active, c.seconds, kFrame + 1e-9);
        EXPECT_EQ(emitter->alpha.start.max, 0);
        EXPECT_EQ(emitter->alpha.end.max, 0);
        std::printf("| %-12s | %-9s | %6.2f s   | %s\n", c.name,
                    c.outcome == Outcome::Bad    ? "unlucky"
                    : c.outcome == Outcome::Good ? "lucky"
                                                 : "more luck",
                    active, c.meaning);
        hold(1.0, kFrame); // and the receptors' fade back
        EXPECT_FALSE(c.changed(*state));
        expectCalm(*state);
    }
    PlayState::playerStrums->forEach(
        [](const std::shared_ptr<StaticArrow>& r) { EXPECT_EQ(r->alpha(), 1); });
    EXPECT_FALSE(state->haseffect);
}

TEST_F(StatusEffectsTest, FlipMovesEveryReceptorForTwentySeconds) {
    struct Case {
        bool downscroll;
        double shift;
        bool PlayState::*flag;
    };
    for (const Case& c :
         {Case{false, 500, &PlayState::dodown}, Case{true, -500, &PlayState::doup}}) {
        SCOPED_TRACE(c.downscroll ? "downscroll" : "upscroll");
        PlayStateChangeables::useDownscroll = c.downscroll;
        const double before = PlayState::cpuStrums->members()[0]->y;
        trigger(Outcome::Bad, 5);
        EXPECT_TRUE((*state).*c.flag);
        EXPECT_EQ(PlayState::playerStrums->members()[0]->y, before + c.shift);
        EXPECT_EQ(PlayState::cpuStrums->members()[0]->y, before + c.shift);
        hold(19.85, kFrame);
        EXPECT_TRUE((*state).*c.flag);
        EXPECT_TRUE(state->candie);
        hold(0.1, kFrame);
        // Only the downscroll flip guards its return.
        EXPECT_EQ(state->candie, !c.downscroll);
        hold(0.1, kFrame);
        EXPECT_FALSE((*state).*c.flag);
        EXPECT_EQ(PlayState::cpuStrums->members()[0]->y, before);
        hold(0.1, kFrame);
        EXPECT_TRUE(state->candie);
    }
}

TEST_F(StatusEffectsTest, ActiveEffectsDrawAgainExceptSpeed) {
    // Blind already on: the draw of Blind is followed by another.
    trigger(Outcome::Bad, 0);
    hold(kFrame, kFrame);
    ASSERT_TRUE(arrangeDraws(6, {0, 1}));
    state->badeffect();
    EXPECT_DOUBLE_EQ(state->poison, 0.09);

    // Speed already on: the call ends with nothing done.
    trigger(Outcome::Bad, 2);
    hold(kFrame, kFrame);
    ASSERT_EQ(state->speedicon->alpha(), 1);
    trigger(Outcome::Bad, 2);
    EXPECT_DOUBLE_EQ(chartSpeed(), 2.5);
    EXPECT_EQ(state->weakicon->alpha(), 0);
    EXPECT_EQ(state->invisicon->alpha(), 0);

    // The instant heal always acts.
    const double health = state->health;
    trigger(Outcome::Good, 2);
    EXPECT_DOUBLE_EQ(state->health, health + 0.5);

    // More luck while Luck is on grants a good effect instead, so luck stays at 20.
    trigger(Outcome::Luck, 0);
    EXPECT_EQ(state->luck, 20);
    ASSERT_TRUE(arrangeDraws(3, {1}));
    state->luckincrease();
    EXPECT_EQ(state->luck, 20);
    EXPECT_DOUBLE_EQ(state->healthincrease, 0.05);
}

TEST_F(StatusEffectsTest, SpeedStillRunningIsTakenBackWhenTheSessionEnds) {
    trigger(Outcome::Bad, 2);
    EXPECT_DOUBLE_EQ(chartSpeed(), 2.5);
    // A restart before the 15 s are over.
    engine::G::switchState(std::make_shared<PlayState>());
    game->step(1.0 / 60);
    ASSERT_NE(game->state<PlayState>(), state);
    EXPECT_DOUBLE_EQ(chartSpeed(), 1.5);

    // An effect that ended by itself is not taken back twice.
    auto again = game->state<PlayState>();
    state = again;
    trigger(Outcome::Bad, 2);
    hold(15.1, kFrame);
    EXPECT_DOUBLE_EQ(chartSpeed(), 1.5);
    engine::G::switchState(std::make_shared<PlayState>());
    game->step(1.0 / 60);
    EXPECT_DOUBLE_EQ(chartSpeed(), 1.5);

    // A speed that something else has written since (the death path's table) is left alone.
    state = game->state<PlayState>();
    trigger(Outcome::Bad, 2);
    PlayState::SONG->speed = 3;
    engine::G::switchState(std::make_shared<PlayState>());
    game->step(1.0 / 60);
    EXPECT_DOUBLE_EQ(chartSpeed(), 3);
}

TEST_F(StatusEffectsTest, BlindWavesTheSharedShaderWhileItLasts) {
    auto& wiggle = *state->wiggle;
    hold(kFrame, kFrame);
    EXPECT_EQ(wiggle.waveAmplitude(), 0);
    EXPECT_EQ(wiggle.waveFrequency(), 0);
    EXPECT_EQ(wiggle.waveSpeed(), 0);
    trigger(Outcome::Bad, 0);
    hold(kFrame, kFrame);
    ASSERT_TRUE(state->doshader);
    EXPECT_EQ(wiggle.effectType(), WiggleEffectType::DREAMY);
    EXPECT_DOUBLE_EQ(wiggle.waveAmplitude(), 0.01);
    EXPECT_DOUBLE_EQ(wiggle.waveFrequency(), 60);
    EXPECT_DOUBLE_EQ(wiggle.waveSpeed(), 2);
    // The health bar and the icons draw with that wave.
    EXPECT_EQ(state->healthBar->shader, wiggle.shader);
    EXPECT_EQ(state->iconP1->shader, wiggle.shader);
    hold(8, kFrame);
    EXPECT_FALSE(state->doshader);
    EXPECT_EQ(wiggle.waveAmplitude(), 0);
    EXPECT_EQ(wiggle.waveFrequency(), 0);
    EXPECT_EQ(wiggle.waveSpeed(), 0);
}
