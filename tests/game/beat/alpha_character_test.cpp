// Glyphs cut from the generated letter atlas: which prefix each builder picks, and where it puts
// the glyph.
#include "beat_fixture.hpp"

#include "engine/util/str.hpp"
#include "game/shell/AlphaCharacter.hpp"

namespace {

using beat_test::ContentTest;
using AlphaCharacterTest = ContentTest;

// Gives an empty name when the glyph has no frame, so a prefix check fails with a readable message
// instead of dereferencing null.
std::string shownFrame(const AlphaCharacter& glyph) {
    return glyph.frame() ? glyph.frame()->name : "";
}

TEST_F(AlphaCharacterTest, EachBuilderPicksItsPrefix) {
    struct Case {
        // A member pointer lets one table drive three builders that share a signature; it is
        // called below through (glyph.*c.build).
        void (AlphaCharacter::*build)(const std::string&);
        const char* character;
        const char* prefix;
        // Distance the builder moves the glyph down from its starting y of 10: the full stop ends
        // at 10 + 50 = 60, while "?" stays at 10.
        double shiftY;
    };
    const Case cases[] = {
        {&AlphaCharacter::createBold, "a", "A bold", 0},
        {&AlphaCharacter::createBold, ";", "; bold", 0},
        {&AlphaCharacter::createNumber, "7", "7", 0},
        {&AlphaCharacter::createSymbol, ".", "period", 50},
        {&AlphaCharacter::createSymbol, "_", "_", 50},
        {&AlphaCharacter::createSymbol, "?", "question mark", 0},
        {&AlphaCharacter::createSymbol, "!", "exclamation point", 0},
        {&AlphaCharacter::createSymbol, "'", "apostraphie", 0},
        {&AlphaCharacter::createSymbol, " ", "space", 0},
        {&AlphaCharacter::createSymbol, "#", "#", 0},
        // Listed, though the text never asks for them.
        {&AlphaCharacter::createSymbol, "&", "&", 0},
        {&AlphaCharacter::createSymbol, "\"", "\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        AlphaCharacter glyph(0, 10);
        (glyph.*c.build)(c.character);
        // Must hold before curAnim() is dereferenced below. A failure here leaves the whole test,
        // so the remaining rows are not run.
        ASSERT_TRUE(glyph.animation().curAnim());
        // The animation is named after the character, not the atlas prefix: "?" plays under the
        // name "?" although its frames begin with "question mark".
        EXPECT_EQ(glyph.animation().name(), c.character);
        EXPECT_EQ(glyph.animation().curAnim()->frameRate(), 24);
        EXPECT_TRUE(glyph.animation().curAnim()->looped);
        EXPECT_TRUE(engine::str::startsWith(shownFrame(glyph), c.prefix)) << shownFrame(glyph);
        EXPECT_EQ(glyph.y, 10 + c.shiftY);
        // The hitbox follows the glyph's frame.
        EXPECT_EQ(glyph.width, glyph.frameWidth);
        EXPECT_EQ(glyph.height, glyph.frameHeight);
    }
}

TEST_F(AlphaCharacterTest, PlainLettersStandOnTheBaselineOfTheirRow) {
    struct Case {
        const char* character;
        const char* prefix;
        int row;
    };
    const Case cases[] = {
        {"Q", "Q capital", 0},
        {"q", "q lowercase", 0},
        {"b", "b lowercase", 2},
        {";", "; lowercase", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // The odd starting y shows that createLetter sets y outright. If it added to the old
        // value, as the 50 px symbol shift does, the results would be far from the baseline.
        AlphaCharacter glyph(0, 999);
        // The row has to be set before the build, because createLetter uses it to choose the
        // baseline.
        glyph.row = c.row;
        glyph.createLetter(c.character);
        EXPECT_TRUE(engine::str::startsWith(shownFrame(glyph), c.prefix)) << shownFrame(glyph);
        // A glyph of height 0 would satisfy both baseline checks below without showing anything,
        // so it is ruled out first.
        ASSERT_GT(glyph.height, 0);
        EXPECT_EQ(glyph.y, 110 - glyph.height + c.row * 60);
        EXPECT_EQ(glyph.y + glyph.height, 110 + c.row * 60);
    }
    // A 45 px "b" on row 2 sits at 110 - 45 + 120.
    AlphaCharacter b;
    b.row = 2;
    b.createLetter("b");
    EXPECT_EQ(b.height, 45);
    EXPECT_EQ(b.y, 185);
}

TEST_F(AlphaCharacterTest, SymbolsWithoutAnEntryKeepTheFirstFrame) {
    // The semicolon has bold and lowercase frames, yet createSymbol has no entry for it. Such
    // characters get no animation and no shift in y.
    for (const char* c : {":", ";", "|", "*", ","}) {
        SCOPED_TRACE(c);
        AlphaCharacter glyph(0, 5);
        glyph.createSymbol(c);
        EXPECT_FALSE(glyph.animation().curAnim());
        EXPECT_EQ(glyph.frameIndex(), 0);
        EXPECT_EQ(glyph.y, 5);
        EXPECT_EQ(glyph.width, glyph.frameWidth);
    }
}

TEST_F(AlphaCharacterTest, SmoothingFollowsTheSetting) {
    // The fixture empties the save data, so this first case covers a missing setting, which counts
    // as off. A new glyph is built for each check because the setting is picked up on
    // construction.
    EXPECT_FALSE(AlphaCharacter().antialiasing);
    save().field("antialiasing") = false;
    EXPECT_FALSE(AlphaCharacter().antialiasing);
    save().field("antialiasing") = true;
    EXPECT_TRUE(AlphaCharacter().antialiasing);
}

TEST_F(AlphaCharacterTest, CharacterSets) {
    EXPECT_EQ(AlphaCharacter::alphabet.size(), 27u);
    EXPECT_EQ(AlphaCharacter::numbers.size(), 10u);
    EXPECT_EQ(AlphaCharacter::symbols.size(), 26u);
    EXPECT_EQ(AlphaCharacter::symbols.back(), ' ');
    EXPECT_TRUE(AlphaCharacter::inSet(AlphaCharacter::symbols, ";"));
    EXPECT_FALSE(AlphaCharacter::inSet(AlphaCharacter::symbols, "&"));
    // An empty string belongs to no set, although a plain std::string::find would report it at
    // position 0.
    EXPECT_FALSE(AlphaCharacter::inSet(AlphaCharacter::alphabet, ""));
}

// Without the pack the glyph is empty and every builder is harmless.
TEST(AlphaCharacterWithoutAtlas, BuildsNothingAndDoesNotFail) {
    // This test has no fixture, so it resets the shell statics and the asset libraries itself
    // before building the glyph.
    beat_test::resetShellStatics();
    engine::Assets::reset();
    AlphaCharacter glyph;
    glyph.createBold("a");
    glyph.createLetter("a");
    glyph.createSymbol(".");
    EXPECT_FALSE(glyph.frame());
    EXPECT_EQ(glyph.width, 0);
}

} // namespace
