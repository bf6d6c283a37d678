/*
 * Checks how the font library turns a name into a loaded font: by registered path, by file on
 * disk, by alias or by family. find() returns null when nothing matches, while resolve() falls
 * back to the default font and logs a warning. The tests use real font files in a temporary
 * folder, so the family name shows which file was loaded. The last tests cover the engine's own
 * fonts, SDL_ttf start and stop, and the global library.
 */
#include "engine/text/fonts.hpp"

#include "font_fixture.hpp"

#include <SDL_ttf.h>

#include <fstream>

namespace engine {
namespace {

using FontsTest = testing::FontFolderTest;

TEST_F(FontsTest, FindsRegisteredFontsByPathIgnoringCaseWhenExactNameIsMissing) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
    ASSERT_TRUE(fonts.registerFont("assets/fonts/CASUAL.TTF"));

    struct Case {
        const char* lookup;
        const char* expected;
    };
    // The result carries the path as it was registered, whatever spelling was looked up. A leading
    // "./" and different letter case in folders or file names must lead to the same font.
    for (const Case& c : {Case{"assets/fonts/retro.ttf", "assets/fonts/retro.ttf"},
                          Case{"./assets/fonts/retro.ttf", "assets/fonts/retro.ttf"},
                          Case{"assets/fonts/CASUAL.TTF", "assets/fonts/CASUAL.TTF"},
                          Case{"assets/fonts/casual.ttf", "assets/fonts/CASUAL.TTF"},
                          Case{"Assets/Fonts/Retro.TTF", "assets/fonts/retro.ttf"}}) {
        const FontFace* face = fonts.find(c.lookup);
        ASSERT_NE(face, nullptr) << c.lookup;
        EXPECT_EQ(face->path, c.expected) << c.lookup;
    }
    EXPECT_EQ(fonts.find("assets/fonts/retro.ttf")->family, "DejaVu Sans Mono");
    EXPECT_EQ(fonts.find("assets/fonts/casual.ttf")->family, "DejaVu Serif");
    EXPECT_EQ(fonts.faces().size(), 2u) << "case-insensitive hits must not register copies";
}

TEST_F(FontsTest, UnregisteredFontFilesLoadFromDiskMatchingEachComponentIgnoringCase) {
    // Not registered on purpose, so the lookup below has to search the disk.
    copyFont(testing::kSansFile, "assets/Extra/Wide.TTF");
    FontLibrary fonts;
    const FontFace* face = fonts.find("assets/extra/wide.ttf");
    ASSERT_NE(face, nullptr);
    // Keeps the spelling found on disk, not the one asked for.
    EXPECT_EQ(face->diskPath, "assets/Extra/Wide.TTF");
    EXPECT_EQ(face->family, "DejaVu Sans");
    // The same pointer again shows that the first lookup kept the font it loaded.
    EXPECT_EQ(fonts.find("assets/extra/wide.ttf"), face);

    // Two files differing only in case: only the exact name counts.
    copyFont(testing::kSansFile, "assets/fonts/dup.ttf");
    // This needs a file system that tells letter case apart; elsewhere the second copy would
    // overwrite the first.
    copyFont(testing::kMonoFile, "assets/fonts/DUP.ttf");
    // "Dup.ttf" matches both files when case is ignored and neither exactly, so the library
    // returns nothing and does not pick one.
    EXPECT_EQ(fonts.find("assets/fonts/Dup.ttf"), nullptr);
    ASSERT_NE(fonts.find("assets/fonts/DUP.ttf"), nullptr);
    EXPECT_EQ(fonts.find("assets/fonts/DUP.ttf")->family, "DejaVu Sans Mono");
}

TEST_F(FontsTest, FindsFontsByAliasAndByFamilyName) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
    ASSERT_TRUE(fonts.registerFont("assets/fonts/CASUAL.TTF"));

    const FontFace* retro = fonts.find("assets/fonts/retro.ttf");
    const FontFace* casual = fonts.find("assets/fonts/CASUAL.TTF");
    // This name is neither the path nor the family of the file; the library knows it as an alias
    // before any setAlias() call.
    EXPECT_EQ(fonts.find("Retro Mono"), retro);
    EXPECT_EQ(fonts.find("retro mono"), retro);
    EXPECT_EQ(fonts.find("DejaVu Serif"), casual);
    EXPECT_EQ(fonts.find("dejavu serif"), casual);
    EXPECT_EQ(fonts.find("DejaVu Sans Mono"), retro);

    // Adds an alias at run time, beside those the library starts with.
    fonts.setAlias("Casual", "assets/fonts/CASUAL.TTF");
    EXPECT_EQ(fonts.find("Casual"), casual);
}

TEST_F(FontsTest, AliasReachesItsFileEvenBeforeRegistration) {
    FontLibrary fonts;
    const FontFace* face = fonts.find("Retro Mono");
    ASSERT_NE(face, nullptr);
    // Nothing was registered, so the alias was followed to its path and the file loaded from the
    // test folder.
    EXPECT_EQ(face->path, "assets/fonts/retro.ttf");
}

TEST_F(FontsTest, UnknownFamilyFallsBackToTheDefaultFontWithOneWarning) {
    FontLibrary fonts;
    const FontFace* first = fonts.resolve("Comic Something");
    const FontFace* second = fonts.resolve("Comic Something");
    ASSERT_NE(first, nullptr);
    // Repeated misses must give the same font, not a new copy of the default each time.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, fonts.defaultFont());
    EXPECT_EQ(first->path, "smallfont");
    // Two calls but one warning: a text drawn every frame with a missing font would otherwise
    // flood the log.
    EXPECT_EQ(warningsMentioning("Comic Something"), 1);

    // A missing file path behaves the same.
    EXPECT_EQ(fonts.resolve("assets/fonts/missing.ttf"), first);
    EXPECT_EQ(fonts.resolve("assets/fonts/missing.ttf"), first);
    EXPECT_EQ(warningsMentioning("missing.ttf"), 1);
    // Having fallen back once does not tie the unknown name to the default font; find() still
    // reports a miss.
    EXPECT_EQ(fonts.find("Comic Something"), nullptr);
}

TEST_F(FontsTest, BadRegistrationsAreRefusedAndLogged) {
    { std::ofstream("assets/fonts/broken.ttf") << "not a font at all"; }
    FontLibrary fonts;
    EXPECT_FALSE(fonts.registerFont("assets/fonts/absent.otf"));
    EXPECT_FALSE(fonts.registerFont("assets/fonts/broken.ttf"));
    EXPECT_FALSE(fonts.registerFont(""));
    // None of the three failed registrations may leave an entry behind.
    EXPECT_TRUE(fonts.faces().empty());
    EXPECT_GE(warningsMentioning("absent.otf"), 1);
    EXPECT_GE(warningsMentioning("broken.ttf"), 1);

    EXPECT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
    // Registering the same path again succeeds but adds nothing, so the count below stays at 1.
    EXPECT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
    EXPECT_EQ(fonts.faces().size(), 1u);
}

TEST_F(FontsTest, EngineFontsComeFromTheResourceFolderOrTheSystem) {
    FontLibrary system;
    ASSERT_TRUE(system.registerFont("smallfont"));
    ASSERT_TRUE(system.registerFont("regularfont"));
    EXPECT_FALSE(system.find("smallfont")->family.empty());
    EXPECT_EQ(system.find("smallfont")->bytes, system.find("regularfont")->bytes)
        << "one file read once serves both names";

    copyFont(testing::kSerifFile, "engine-fonts/smallfont.ttf");
    FontLibrary custom;
    // Set before the first lookup, so the default font is taken from this folder and not from the
    // system.
    custom.setEngineFontDir("engine-fonts");
    const FontFace* small = custom.defaultFont();
    ASSERT_NE(small, nullptr);
    // The serif file was copied under the name smallfont.ttf, so its family shows that the folder
    // was used.
    EXPECT_EQ(small->family, "DejaVu Serif");
    EXPECT_EQ(small->diskPath, "engine-fonts/smallfont.ttf");
}

TEST_F(FontsTest, StartsTheFontRendererOnFirstUseAndCachesEachSize) {
    // SDL_ttf counts its initialisations, so the test compares with the starting count and does
    // not assume 0.
    const int before = TTF_WasInit();
    {
        FontLibrary fonts;
        EXPECT_EQ(TTF_WasInit(), before) << "constructing a library must not start SDL_ttf";
        ASSERT_TRUE(fonts.registerFont("assets/fonts/retro.ttf"));
        // The first registration has to open the file, which is when the library starts SDL_ttf.
        EXPECT_EQ(TTF_WasInit(), before + 1);

        const FontFace& face = *fonts.find("assets/fonts/retro.ttf");
        TTF_Font* sixteen = fonts.sized(face, 16);
        ASSERT_NE(sixteen, nullptr);
        // The same size returns the same handle. It belongs to the library and must not be used
        // after the block ends.
        EXPECT_EQ(fonts.sized(face, 16), sixteen);
        TTF_Font* thirtyTwo = fonts.sized(face, 32);
        ASSERT_NE(thirtyTwo, nullptr);
        EXPECT_NE(thirtyTwo, sixteen);
        EXPECT_GT(TTF_FontHeight(thirtyTwo), TTF_FontHeight(sixteen));
        EXPECT_NE(fonts.sized(face, 0), nullptr) << "sizes are clamped to a drawable range";
    }
    // Destroying the library at the end of the block gives back its one initialisation.
    EXPECT_EQ(TTF_WasInit(), before);
}

TEST_F(FontsTest, GlobalLibraryRegistersThroughTheStaticEntry) {
    EXPECT_TRUE(Fonts::registerFont("assets/fonts/retro.ttf"));
    EXPECT_NE(Fonts::resolve("Retro Mono"), nullptr);
    // The global library outlives the test while the folder behind its fonts is deleted, so its
    // entries are dropped here.
    Fonts::library().clear();
}

} // namespace
} // namespace engine
