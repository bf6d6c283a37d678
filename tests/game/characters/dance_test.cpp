// Poses with their offsets, the beat move and the return from singing.
#include "character_fixture.hpp"

#include "game/actors/Character.hpp"

namespace {

std::string pose(const Character& c) {
    return c.animation().name();
}

// The dance steps that follow, one per call.
std::vector<std::string> nextSteps(Character& c, int count) {
    std::vector<std::string> steps;
    for (int i = 0; i < count; ++i) {
        c.dance();
        steps.push_back(pose(c));
    }
    return steps;
}

TEST_F(PackCharacterTest, PlayAnimSetsTheOffsetOfThePosePlayed) {
    Character rival(0, 0, "rival");
    rival.addOffset("singDOWN", -12, 30);
    rival.addOffset("idle", 4, 5);

    // rival has no alternative of this pose, so the plain one plays, and the offset is that of the
    // plain pose as well.
    rival.playAnim("singDOWN-alt");
    EXPECT_EQ(pose(rival), "singDOWN");
    EXPECT_EQ(rival.offset, (engine::Point{-12, 30}));

    // No line for it: no offset.
    rival.playAnim("singUP");
    EXPECT_EQ(rival.offset, (engine::Point{0, 0}));

    // An unknown pose leaves the animation alone but still takes its (absent) offset.
    rival.playAnim("idle");
    // The idle played just before had set (4, 5), so the zero offset below shows that even an
    // unknown name replaces it.
    rival.playAnim("nonsense");
    EXPECT_EQ(pose(rival), "idle");
    EXPECT_EQ(rival.offset, (engine::Point{0, 0}));

    // A character that has the alternative plays it.
    Character duo(0, 0, "duo-winter");
    duo.playAnim("singLEFT-alt");
    EXPECT_EQ(pose(duo), "singLEFT-alt");
}

TEST_F(PackCharacterTest, IdleDancersPlayTheirIdleOrItsAlternative) {
    Character crazy(0, 0, "qorcrazy");
    EXPECT_EQ(pose(crazy), "idle");
    crazy.playAnim("idle-alt");
    EXPECT_EQ(pose(crazy), "idle");
    crazy.playAnim("singUP");
    // The second argument asks for the alternative idle; qorcrazy has none and falls back to the
    // plain one.
    crazy.dance(false, true);
    EXPECT_EQ(pose(crazy), "idle");

    crazy.debugMode = true;
    crazy.playAnim("singUP");
    // The argument forces the dance, yet debugMode stops even a forced one.
    crazy.dance(true);
    EXPECT_EQ(pose(crazy), "singUP");
}

TEST_F(PackCharacterTest, SpecialPosesPlayOutUnlessTheDanceIsForced) {
    Character q(0, 0, "quorvane");
    q.playAnim("ohman");
    q.dance();
    EXPECT_EQ(pose(q), "ohman");
    // dance keeps a special pose until its animation has finished; jumping to the end lets the
    // next call go on to idle.
    q.animation().finish();
    q.dance();
    EXPECT_EQ(pose(q), "idle");

    q.playAnim("witty");
    q.dance(true);
    EXPECT_EQ(pose(q), "idle");

    // Sing poses give way at once.
    q.playAnim("singLEFT");
    q.dance();
    EXPECT_EQ(pose(q), "idle");
}

TEST_F(PackCharacterTest, TwoSidedDancersAlternate) {
    Character imps(0, 0, "imps");
    // The constructor has already danced once, to the right, which leaves danced true. Each call
    // flips the flag, so the next step goes to the left.
    EXPECT_EQ(pose(imps), "danceRight");
    EXPECT_TRUE(imps.danced);
    EXPECT_EQ(nextSteps(imps, 3),
              (std::vector<std::string>{"danceLeft", "danceRight", "danceLeft"}));

    Character pal(0, 0, "pal");
    EXPECT_EQ(pose(pal), "danceRight");
    EXPECT_TRUE(pal.danced);
    EXPECT_EQ(nextSteps(pal, 2), (std::vector<std::string>{"danceLeft", "danceRight"}));

    // pal3 has no sing poses: asking for one changes nothing, and its steps still alternate.
    Character pal3(0, 0, "pal3");
    pal3.playAnim("singLEFT");
    EXPECT_EQ(nextSteps(pal3, 2), (std::vector<std::string>{"danceLeft", "danceRight"}));
}

TEST_F(PackCharacterTest, PalSingPosesChooseTheNextSide) {
    struct Case {
        const char* sung;
        const char* next;
    };
    for (Case c : {Case{"singLEFT", "danceLeft"}, Case{"singRIGHT", "danceRight"},
                   Case{"singUP", "danceRight"}, Case{"singDOWN", "danceRight"}}) {
        // A new pal for each case starts with danced true, where plain alternation would give
        // danceLeft. Right, up and down lead to danceRight instead, so the sung pose has an effect
        // on the flag.
        Character pal(0, 0, "pal");
        pal.playAnim(c.sung);
        pal.dance();
        EXPECT_EQ(pose(pal), c.next) << c.sung;
    }
    // Only "pal" itself is steered.
    Character winter(0, 0, "pal-winter");
    winter.playAnim("singLEFT");
    winter.dance();
    EXPECT_EQ(pose(winter), "danceLeft") << "danced true -> false";
    // Sung a second time, the same pose now leads to the other side; a steered pal would go left
    // again.
    winter.playAnim("singLEFT");
    winter.dance();
    EXPECT_EQ(pose(winter), "danceRight");
}

TEST_F(PackCharacterTest, HairPosesAreNotCutByTheDance) {
    Character pal(0, 0, "pal");
    pal.playAnim("hairBlow");
    pal.dance();
    EXPECT_EQ(pose(pal), "hairBlow");
    EXPECT_TRUE(pal.danced) << "the side is kept too";

    // A landed hair fall goes back to dancing by itself.
    pal.playAnim("hairFall");
    // The loop stops at the first change of pose, and 40 updates of 0.05 s limit the wait to 2 s,
    // so a fall that did not end would fail the check instead of hanging the test.
    for (int i = 0; i < 40 && pose(pal) == "hairFall"; ++i) {
        pal.update(0.05);
    }
    EXPECT_EQ(pose(pal), "danceRight");
}

struct HoldCase {
    const char* name;
    double seconds; // hold length at 150 ms a step
};

class HoldRule : public PackCharacterTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldRule, SingingReturnsToTheDanceAfterTheHoldLength) {
    const HoldCase& hc = GetParam();
    Character c(0, 0, hc.name);
    ASSERT_DOUBLE_EQ(Conductor::stepCrochet, 150);
    const double dt = 0.005;
    c.playAnim("singUP");
    double sung = 0;
    // The loop stops about 0.01 s short of the limit. The four updates after it add 0.02 s and
    // carry the timer across, whatever the rounding of the summed time.
    while (sung + dt < hc.seconds - 0.01) {
        c.update(dt);
        sung += dt;
    }
    EXPECT_EQ(pose(c), "singUP") << "still singing after " << sung << " s";
    EXPECT_NEAR(c.holdTimer, sung, 1e-9);
    for (int i = 0; i < 4; ++i) {
        c.update(dt);
    }
    // The pose is not compared with idle, because imps goes back to a side step.
    EXPECT_NE(pose(c), "singUP") << hc.name;
    EXPECT_LT(c.holdTimer, 2 * dt);
}

// At 150 ms a step, 0.6 s is 4 steps and rival's 0.915 s is 6.1. The character names become test
// names, where a hyphen would not be allowed.
INSTANTIATE_TEST_SUITE_P(Lengths, HoldRule,
                         ::testing::Values(HoldCase{"rival", 0.915}, HoldCase{"diva", 0.6},
                                           HoldCase{"imps", 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackCharacterTest, HoldLengthFollowsTheTempo) {
    Conductor::changeBPM(200); // 75 ms a step: four steps are 0.3 s
    Character diva(0, 0, "diva");
    diva.playAnim("singLEFT");
    diva.update(0.29);
    EXPECT_EQ(pose(diva), "singLEFT");
    diva.update(0.02);
    EXPECT_EQ(pose(diva), "idle");
}

TEST_F(PackCharacterTest, HeroSheetsKeepSingingWithoutTheHoldRule) {
    Character hero(0, 0, "hero");
    hero.playAnim("singUP");
    // The loop runs 2 s, more than three times a four-step hold. The timer stays 0 because the
    // base rule does not count for a hero sheet.
    for (int i = 0; i < 100; ++i) {
        hero.update(0.02);
    }
    EXPECT_EQ(pose(hero), "singUP");
    EXPECT_EQ(hero.holdTimer, 0);
}

} // namespace
