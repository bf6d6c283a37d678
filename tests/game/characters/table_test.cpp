// Every character of the table, built from the generated atlases.
#include "character_fixture.hpp"

#include "game/actors/Character.hpp"
#include "game/actors/CharacterTable.hpp"
#include "game/actors/Hero.hpp"

#include <algorithm>
#include <set>

namespace {

// What a row must produce when built as the opponent. The animations are compared as a set, so
// their order here is free; flipX is the value before the player's side inverts it.
struct Expected {
    std::string name;
    std::string noteSkin;
    std::vector<std::string> animations;
    std::string firstPose;
    bool flipX;
    bool smoothing;
    double scale;
};

// These lists stand above the table that uses them because globals in one file are initialised
// from top to bottom; moved below it, they would still be empty when the rows copy them.
const std::vector<std::string> five = {"idle", "singUP", "singRIGHT", "singDOWN", "singLEFT"};
const std::vector<std::string> heroNine = {"idle",         "singUP",        "singLEFT",
                                           "singRIGHT",    "singDOWN",      "singUPmiss",
                                           "singLEFTmiss", "singRIGHTmiss", "singDOWNmiss"};
const std::vector<std::string> palSet = {"cheer",    "singLEFT", "singRIGHT", "singUP",
                                         "singDOWN", "sad",      "danceLeft", "danceRight",
                                         "hairBlow", "hairFall", "scared"};
const std::vector<std::string> twoSides = {"danceLeft", "danceRight"};
const std::vector<std::string> carSides = {"singUP", "danceLeft", "danceRight"};

// Takes the first list by value, so appending to it leaves the shared constant unchanged.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The order of the rows matters: one test compares it with the game's table name by name. Each row
// also becomes one instance of both parameterised tests, so a new character needs its line here at
// the same position as in the game's table.
const std::vector<Expected> expected = {
    {"qorcrazy", "quorvnotes", five, "idle", false, true, 1},
    {"quorvane", "quorvnotes",
     plus(five, {"ohman", "orbs", "keepitup", "keepup", "pranked", "ugh", "witty", "tnt", "owouch",
                 "bruh"}),
     "idle", false, true, 1},
    {"hero", "heronotes",
     plus(heroNine, {"hey", "kill", "def", "firstDeath", "deathLoop", "deathConfirm", "scared"}),
     "idle", true, true, 1},
    {"hero-car", "normal", heroNine, "idle", true, true, 1},
    {"hero-winter", "normal", plus(heroNine, {"hey"}), "idle", true, true, 1},
    {"hero-pixel", "jester-pixels", plus(heroNine, {"hit"}), "idle", true, false, 6},
    {"hero-pixel-dead",
     "normal",
     {"singUP", "firstDeath", "deathLoop", "deathConfirm"},
     "firstDeath",
     true,
     false,
     4},
    {"rival", "quorvnotes", five, "idle", false, true, 1},
    {"pal", "heronotes", palSet, "danceRight", false, true, 1},
    {"pal-car", "normal", carSides, "danceRight", false, true, 1},
    {"pal-winter", "normal", palSet, "danceRight", false, true, 1},
    {"pal-pixel", "normal", carSides, "danceRight", false, false, 6},
    {"pal2", "normal", twoSides, "danceRight", false, true, 1},
    {"pal2.5", "normal", twoSides, "danceRight", false, true, 1},
    {"pal3", "normal", twoSides, "danceRight", false, true, 1},
    {"drevonna",
     "jester-pixels",
     {"danceLeft", "danceRight", "singUP", "cya", "singRIGHT", "singDOWN", "singLEFT"},
     "danceRight",
     false,
     false,
     6},
    {"diva", "normal", five, "idle", false, true, 1},
    {"diva-car", "normal", five, "idle", false, true, 1},
    {"ghoul", "normal", five, "idle", false, true, 1},
    {"ghoul-winter", "normal", five, "idle", false, true, 1},
    {"duo-winter", "normal",
     plus(five, {"singUP-alt", "singDOWN-alt", "singLEFT-alt", "singRIGHT-alt"}), "idle", false,
     true, 1},
    {"ziggy", "normal", plus(five, {"singLEFTmiss", "singRIGHTmiss", "singUPmiss", "singDOWNmiss"}),
     "idle", true, true, 1},
    {"idol", "normal", five, "idle", false, false, 6},
    {"idol-angry", "normal", five, "idle", false, false, 6},
    {"wraith", "normal", five, "idle", false, false, 6},
    {"imps",
     "normal",
     {"singUP", "singDOWN", "singLEFT", "singRIGHT", "danceLeft", "danceRight"},
     "danceRight",
     false,
     true,
     1},
};

std::set<std::string> names(const Character& c) {
    std::vector<std::string> list = c.animation().getNameList();
    return {list.begin(), list.end()};
}

// Turns a list into a set so that it can be compared with names() whatever order the animations
// were added in.
std::set<std::string> asSet(const std::vector<std::string>& v) {
    return {v.begin(), v.end()};
}

// Name of the atlas frame an animation shows at position `at`.
std::string frameName(const Character& c, const std::string& anim, int at = 0) {
    const engine::Animation* a = c.animation().getByName(anim);
    if (!a || at >= a->numFrames()) {
        return "<none>";
    }
    const engine::Frame* f = c.frames()->at(a->frames[size_t(at)]);
    return f ? f->name : "<none>";
}

// Returns -1 for an animation that does not exist, which keeps it apart from one that exists but
// holds 0 frames.
int frameCount(const Character& c, const std::string& anim) {
    const engine::Animation* a = c.animation().getByName(anim);
    return a ? a->numFrames() : -1;
}

TEST(CharacterTableRows, HoldTheTwentySixNamesInOrder) {
    std::vector<std::string> tableNames;
    for (const CharacterRow& row : CharacterTable::rows()) {
        tableNames.push_back(row.name);
    }
    std::vector<std::string> wanted;
    for (const Expected& e : expected) {
        wanted.push_back(e.name);
    }
    // Comparing the lists as a whole makes a missing, extra or moved row fail, not just a misspelt
    // one.
    EXPECT_EQ(tableNames, wanted);
    EXPECT_EQ(CharacterTable::find("Hero"), nullptr) << "names match case-sensitively";
    EXPECT_EQ(CharacterTable::find("hero")->atlasKey, "HERO");
}

// Joins the pack fixture with GoogleTest's parameter interface, so each row is a test of its own
// with a fresh fixture and a separate result.
class EveryRow : public PackCharacterTest, public ::testing::WithParamInterface<Expected> {};

TEST_P(EveryRow, BuildsWithExactlyItsAnimations) {
    const Expected& e = GetParam();
    // During a song a level is always set.
    Paths::setCurrentLevel("week1");
    Character c(100, 50, e.name);

    // Stops here when the atlas gave nothing, since the checks below would only repeat that one
    // failure many times.
    ASSERT_GT(c.numFrames(), 0) << e.name;
    EXPECT_EQ(names(c), asSet(e.animations)) << e.name;
    for (const std::string& anim : e.animations) {
        // An animation can be listed by name and still hold no frames, for example when its prefix
        // matches nothing, so the names alone are not enough.
        EXPECT_GT(frameCount(c, anim), 0) << e.name << " " << anim;
    }
    ASSERT_NE(c.animation().curAnim(), nullptr);
    EXPECT_EQ(c.animation().name(), e.firstPose);
    EXPECT_EQ(c.noteSkin, e.noteSkin);
    EXPECT_EQ(c.flipX, e.flipX);
    EXPECT_EQ(c.antialiasing, e.smoothing);
    EXPECT_DOUBLE_EQ(c.scale.x, e.scale);
    EXPECT_DOUBLE_EQ(c.scale.y, e.scale);
    EXPECT_EQ(c.curCharacter, e.name);
    EXPECT_FALSE(c.isPlayer);
    // A pose without a line would silently be drawn at offset zero; this catches a name that the
    // offsets file lacks.
    for (const std::string& anim : e.animations) {
        EXPECT_TRUE(c.animOffsets.count(anim)) << e.name << " has no offset line for " << anim;
    }
    // Comparing with an empty list rather than calling empty() makes a failure print the logged
    // lines.
    EXPECT_EQ(characterLog(), std::vector<std::string>()) << e.name;
}

TEST_P(EveryRow, BuildsAsThePlayerToo) {
    const Expected& e = GetParam();
    Paths::setCurrentLevel("week1");
    Hero h(0, 0, e.name);
    EXPECT_TRUE(h.isPlayer);
    EXPECT_EQ(names(h), asSet(e.animations)) << e.name;
    // The player's side inverts the row's own value: hero has flipX true as the opponent and false
    // here, while rival goes from false to true.
    EXPECT_EQ(h.flipX, !e.flipX) << e.name;
    EXPECT_EQ(characterLog(), std::vector<std::string>()) << e.name;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "pal2.5" becomes
// "pal2_5" and "hero-pixel" becomes "hero_pixel". Two rows must not become equal after the
// replacement, as test names have to be unique.
INSTANTIATE_TEST_SUITE_P(AllCharacters, EveryRow, ::testing::ValuesIn(expected),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace_if(
                                 n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); },
                                 '_');
                             return n;
                         });

// Frames taken by number, and the rows that share one atlas.
TEST_F(PackCharacterTest, IndexedAnimationsTakeTheListedFrames) {
    Character pal(0, 0, "pal");
    // The left dance starts on the last frame, 30, and then goes on from 0; the right dance starts
    // at 15. Their 16 and 15 frames add up to the 31 frames numbered 0 to 30.
    EXPECT_EQ(frameCount(pal, "danceLeft"), 16);
    EXPECT_EQ(frameName(pal, "danceLeft", 0), "PAL Dancing Beat0030");
    EXPECT_EQ(frameName(pal, "danceLeft", 1), "PAL Dancing Beat0000");
    EXPECT_EQ(frameCount(pal, "danceRight"), 15);
    EXPECT_EQ(frameName(pal, "danceRight", 0), "PAL Dancing Beat0015");
    EXPECT_EQ(frameCount(pal, "sad"), 13);
    EXPECT_EQ(frameCount(pal, "hairBlow"), 4);
    EXPECT_TRUE(pal.animation().getByName("hairBlow")->looped);
    EXPECT_FALSE(pal.animation().getByName("hairFall")->looped);
    EXPECT_DOUBLE_EQ(pal.animation().getByName("danceLeft")->frameRate(), 24);

    Character quorvane(0, 0, "quorvane");
    EXPECT_EQ(frameCount(quorvane, "bruh"), 1);
    EXPECT_EQ(frameName(quorvane, "bruh"), frameName(quorvane, "owouch", 42));

    Character imps(0, 0, "imps");
    // The two dances split one idle sequence unevenly, 3 frames and then 4.
    EXPECT_EQ(frameCount(imps, "danceLeft"), 3);
    EXPECT_EQ(frameCount(imps, "danceRight"), 4);
    EXPECT_DOUBLE_EQ(imps.animation().getByName("danceRight")->frameRate(), 12);

    Character drevonna(0, 0, "drevonna");
    EXPECT_DOUBLE_EQ(drevonna.animation().getByName("danceLeft")->frameRate(), 36);
    EXPECT_EQ(frameName(drevonna, "danceRight", 0), "idle dance0010");

    // pal2, pal2.5 and pal3 share a sheet and differ only in the dance prefix.
    Character pal2(0, 0, "pal2"), pal25(0, 0, "pal2.5"), pal3(0, 0, "pal3");
    // This compares the frame collections themselves, so it shows that both characters share one
    // loaded atlas and not two equal copies.
    EXPECT_EQ(pal2.frames(), pal25.frames());
    EXPECT_EQ(frameName(pal2, "danceLeft"), "PAL Dance0028");
    EXPECT_EQ(frameName(pal25, "danceLeft"), "PAL Dance Arms Crossed0028");
    EXPECT_EQ(frameName(pal3, "danceRight"), "PAL Dance Last Song0015");

    Character idol(0, 0, "idol"), angry(0, 0, "idol-angry");
    EXPECT_EQ(idol.frames(), angry.frames());
    // The shared sheet holds both moods under different prefixes; if these names were equal, one
    // row would be using the other's prefix.
    EXPECT_NE(frameName(idol, "idle"), frameName(angry, "idle"));

    Character dead(0, 0, "hero-pixel-dead");
    // This row has no singing pose of its own, so singUP shows the same first frame as firstDeath.
    EXPECT_EQ(frameName(dead, "singUP"), frameName(dead, "firstDeath"));
    // The same animation name loops for one row and not for the other, so looping belongs to the
    // row and cannot be derived from the name.
    EXPECT_FALSE(dead.animation().getByName("deathLoop")->looped);
    Character hero(0, 0, "hero");
    EXPECT_TRUE(hero.animation().getByName("deathLoop")->looped);

    Character diva(0, 0, "diva");
    // The frames behind singRIGHT are named "Diva Pose Left" in the sheet. Swapping the prefix to
    // match the pose's name would fail here. rfind() with position 0 tests whether the name starts
    // with the text.
    EXPECT_EQ(frameName(diva, "singRIGHT").rfind("Diva Pose Left", 0), 0u);
}

// The closing sizes: ×6 then the hitbox, less 100 each way for the pixel hero.
TEST_F(PackCharacterTest, PixelRowsAreEnlargedAndTheirHitboxesSet) {
    Character hero(0, 0, "hero-pixel");
    // The 100 comes off after the enlargement: a frame 60 wide would give 6 * 60 - 100 = 260, not
    // 6 * (60 - 100).
    EXPECT_DOUBLE_EQ(hero.width, 6 * hero.frameWidth - 100);
    EXPECT_DOUBLE_EQ(hero.height, 6 * hero.frameHeight - 100);

    Character idol(0, 0, "idol");
    EXPECT_DOUBLE_EQ(idol.width, 6 * idol.frameWidth);

    // No hitbox step: the hitbox keeps the unscaled frame size.
    Character drevonna(0, 0, "drevonna");
    // Scale alone changes how large the character is drawn, not width or height; those follow only
    // when the hitbox is updated.
    EXPECT_DOUBLE_EQ(drevonna.scale.x, 6);
    EXPECT_DOUBLE_EQ(drevonna.width, drevonna.frameWidth);
}

// With the packer sheet, no level yet and images read from disk, the sheet is still found.
TEST_F(PackCharacterTest, PackerSheetLoadsBeforeAnyLevelIsSet) {
    Character wraith(0, 0, "wraith");
    // No setCurrentLevel() call comes first here, unlike in the tests that run over each row.
    EXPECT_EQ(names(wraith), asSet(five));
}

TEST_F(PackCharacterTest, NameOutsideTheTableGivesAnEmptyUsableCharacter) {
    for (bool player : {false, true}) {
        // Both passes expect the same log line, so the first pass's line is removed; otherwise the
        // second check could succeed without anything new being logged.
        logLines.clear();
        Character c(10, 20, "Hero", player);
        EXPECT_EQ(c.curCharacter, "Hero");
        EXPECT_EQ(c.numFrames(), 0);
        EXPECT_TRUE(c.animation().getNameList().empty());
        EXPECT_EQ(c.animation().curAnim(), nullptr);
        EXPECT_TRUE(c.animOffsets.empty());
        EXPECT_EQ(c.noteSkin, "normal");
        EXPECT_FALSE(c.flipX) << "no frames, so the player step does not mirror";
        EXPECT_TRUE(logged("\"Hero\" is not in the character table"));

        c.playAnim("singLEFT-alt", true);
        c.dance(true, true);
        // Runs 1.5 seconds of updates, in steps of 0.3, to show that no later step starts an
        // animation or moves the offset.
        for (int i = 0; i < 5; ++i) {
            c.update(0.3);
        }
        EXPECT_EQ(c.animation().curAnim(), nullptr);
        EXPECT_EQ(c.offset, (engine::Point{0, 0}));
    }
    Hero h(0, 0, "nobody");
    h.update(0.5);
    // Half a second passes without the hold timer counting, because there is no singing pose to
    // hold.
    EXPECT_EQ(h.holdTimer, 0);
}

// An absent name is replaced by "hero", whereas an unknown name is kept as given and yields no
// frames.
TEST_F(PackCharacterTest, NoNameMeansTheHero) {
    Character c(0, 0, std::nullopt);
    EXPECT_EQ(c.curCharacter, "hero");
    EXPECT_EQ(c.noteSkin, "heronotes");
    Hero h(0, 0, std::nullopt);
    EXPECT_EQ(h.curCharacter, "hero");
}

} // namespace
