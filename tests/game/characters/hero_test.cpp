// The player's side: mirroring and pose exchange, and the player's own pose chaining.
#include "character_fixture.hpp"

#include "game/actors/Hero.hpp"

#include "engine/util/str.hpp"

namespace {

std::string pose(const Character& c) {
    return c.animation().name();
}

std::string firstFrameName(const Character& c, const std::string& anim) {
    const engine::Animation* a = c.animation().getByName(anim);
    if (!a || a->frames.empty()) {
        return "<none>";
    }
    return c.frames()->at(a->frames.front())->name;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Updates until the current pose has finished, then once more: the first update that sees it.
void playOut(Character& c, double dt = 0.01) {
    for (int i = 0; i < 1000 && !c.animation().finished(); ++i) {
        c.update(dt);
    }
    // The limit of 1000 updates keeps a looping pose from hanging the test. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_TRUE(c.animation().finished()) << pose(c);
    c.update(dt);
}

TEST_F(PackCharacterTest, PlayerStepMirrorsAndExchangesLeftAndRight) {
    // The last argument makes rival a player. The frames of left and right then change places,
    // because mirroring the picture turns a drawn left into a right.
    Character rival(0, 0, "rival", true);
    EXPECT_TRUE(rival.flipX);
    EXPECT_TRUE(startsWith(firstFrameName(rival, "singLEFT"), "Rival Sing Note RIGHT"));
    EXPECT_TRUE(startsWith(firstFrameName(rival, "singRIGHT"), "Rival Sing Note LEFT"));
    // Names, rates and loop flags stay with their names.
    EXPECT_EQ(rival.animation().getByName("singLEFT")->name(), "singLEFT");
    EXPECT_DOUBLE_EQ(rival.animation().getByName("singLEFT")->frameRate(), 24);

    Character opponent(0, 0, "rival");
    EXPECT_FALSE(opponent.flipX);
    EXPECT_TRUE(startsWith(firstFrameName(opponent, "singLEFT"), "Rival Sing Note LEFT"));
}

TEST_F(PackCharacterTest, ZiggyShowsTheSameLeftPoseOnEitherSide) {
    Hero player(0, 0, "ziggy");
    Character opponent(0, 0, "ziggy");
    EXPECT_FALSE(player.flipX);
    EXPECT_TRUE(opponent.flipX);
    for (const char* anim : {"singLEFT", "singRIGHT", "singLEFTmiss", "singRIGHTmiss"}) {
        EXPECT_EQ(firstFrameName(player, anim), firstFrameName(opponent, anim)) << anim;
    }
    // The 0 is the start of the frame number; without it the prefix would fit "Ziggy Note Right
    // Miss" as well.
    EXPECT_TRUE(startsWith(firstFrameName(player, "singLEFT"), "Ziggy Note Right0"));
    EXPECT_TRUE(startsWith(firstFrameName(player, "singLEFTmiss"), "Ziggy Note Right Miss"));
}

TEST_F(PackCharacterTest, HeroSheetsAreMirroredButNotExchanged) {
    Hero hero(0, 0, "hero");
    EXPECT_FALSE(hero.flipX);
    EXPECT_TRUE(startsWith(firstFrameName(hero, "singLEFT"), "HERO NOTE LEFT0"));
    EXPECT_TRUE(startsWith(firstFrameName(hero, "singLEFTmiss"), "HERO NOTE LEFT MISS"));
    Character opponent(0, 0, "hero");
    EXPECT_TRUE(opponent.flipX);
}

// Dancers without one or both sides of a pair build as the player without touching the pair.
TEST_F(PackCharacterTest, PlayerStepSkipsAPairWithAMissingSide) {
    for (const char* name : {"pal-car", "pal-pixel", "pal2", "pal2.5", "pal3"}) {
        Hero h(0, 0, name);
        EXPECT_TRUE(h.flipX) << name;
        EXPECT_EQ(pose(h), "danceRight") << name;
    }
}

TEST_F(SmallPackCharacterTest, PlayerStepSkipsAPairWithAMissingSide) {
    // A rival sheet without its left pose.
    std::string xml = packFile("RIVAL_ASSETS.xml");
    std::string kept;
    for (std::string line : engine::str::split(xml, "\n")) {
        // The filter works on whole lines, so every line that names the left pose goes and the
        // others are kept as they were.
        if (line.find("Rival Sing Note LEFT") == std::string::npos) {
            kept += line + "\n";
        }
    }
    writeCharacterFile("RIVAL_ASSETS.xml", kept);
    copyFromPack("RIVAL_ASSETS.png");
    copyFromPack("rivalOffsets.txt");
    load();

    Hero rival(0, 0, "rival");
    EXPECT_FALSE(rival.animation().exists("singLEFT"));
    // With both sides present the exchange would put the left drawing here; finding the right one
    // shows that the pair was left alone.
    EXPECT_TRUE(startsWith(firstFrameName(rival, "singRIGHT"), "Rival Sing Note RIGHT"));
    EXPECT_TRUE(logged("no frames for \"Rival Sing Note LEFT\""));
}

TEST_F(PackCharacterTest, MissPoseReturnsToIdlePartWayIn) {
    Hero hero(0, 0, "hero");
    hero.playAnim("singDOWNmiss", true);
    playOut(hero);
    EXPECT_EQ(pose(hero), "idle");
    // playOut adds just one update after the end, so the idle is still on the frame it was started
    // from: a miss enters it at frame 10, a plain sing pose at 0.
    EXPECT_EQ(hero.animation().curAnim()->curFrame(), 10);
}

TEST_F(PackCharacterTest, SingPoseReturnsToIdleFromTheStart) {
    Hero hero(0, 0, "hero");
    hero.playAnim("singDOWN", true);
    hero.update(0.01);
    // One update adds its time once, so nothing is counted a second time by the base rule for a
    // hero sheet.
    EXPECT_DOUBLE_EQ(hero.holdTimer, 0.01);
    playOut(hero);
    EXPECT_EQ(pose(hero), "idle");
    EXPECT_EQ(hero.animation().curAnim()->curFrame(), 0);
    // One more update is needed, because the timer is cleared by an update that finds no sing pose
    // playing.
    hero.update(0.01);
    EXPECT_EQ(hero.holdTimer, 0) << "cleared once the pose is no sing pose";
}

TEST_F(PackCharacterTest, FirstDeathLeadsToTheDeathLoop) {
    Hero hero(0, 0, "hero");
    hero.playAnim("firstDeath");
    playOut(hero);
    EXPECT_EQ(pose(hero), "deathLoop");
    for (int i = 0; i < 200; ++i) {
        hero.update(0.02);
    }
    EXPECT_FALSE(hero.animation().finished()) << "the hero's death loop loops";

    Hero pixel(0, 0, "hero-pixel-dead");
    EXPECT_EQ(pose(pixel), "firstDeath");
    playOut(pixel);
    EXPECT_EQ(pose(pixel), "deathLoop");
    for (int i = 0; i < 200; ++i) {
        pixel.update(0.02);
    }
    EXPECT_TRUE(pixel.animation().finished()) << "the pixel death loop plays once";
    EXPECT_EQ(pose(pixel), "deathLoop");
}

TEST_F(PackCharacterTest, DebugModeStopsTheChaining) {
    Hero hero(0, 0, "hero");
    hero.playAnim("singUPmiss", true);
    // The start value is not 0, so finding it again after 4 s of updates shows that debug mode
    // neither counts the timer up nor clears it.
    hero.holdTimer = 0.25;
    hero.debugMode = true;
    for (int i = 0; i < 200; ++i) {
        hero.update(0.02);
    }
    EXPECT_EQ(pose(hero), "singUPmiss");
    EXPECT_DOUBLE_EQ(hero.holdTimer, 0.25);
}

// A player that is not a hero sheet counts its hold twice: once here, once in the base rule.
TEST_F(PackCharacterTest, NonHeroPlayerHoldsForHalfTheTime) {
    Hero ziggy(0, 0, "ziggy");
    ziggy.playAnim("singUP", true);
    // Each update of 0.125 s adds 0.25 s of hold: 0.25, 0.5, then 0.75, which passes ziggy's 0.6 s
    // after only 0.375 s of real time. Eighths are exact in binary, so the sums carry no rounding
    // error.
    ziggy.update(0.125);
    EXPECT_DOUBLE_EQ(ziggy.holdTimer, 0.25);
    ziggy.update(0.125); // 0.5 s of hold time against 0.6 s
    EXPECT_EQ(pose(ziggy), "singUP");
    ziggy.update(0.125);
    EXPECT_EQ(pose(ziggy), "idle");
    EXPECT_EQ(ziggy.holdTimer, 0);
}

} // namespace
