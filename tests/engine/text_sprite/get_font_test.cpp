/*
 * Checks how a font name becomes a font face: by path, by family name, by a prefixed path, or by
 * falling back to the default font. Real files are laid out first, then Assets::getFont is asked
 * and the face, its paths and the logged warnings are compared.
 */
#include "engine/assets/assets.hpp"
#include "text_fixture.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class GetFont : public text_sprite_test::TextSpriteTest {};

TEST_F(GetFont, PathsAliasesAndFamiliesResolveAndTheRestFallsBack) {
    copyFont(engine::testing::kSansFile, "assets/shared/fonts/pixel.otf");
    std::filesystem::create_directories("outside");
    // A real font has to exist here, so that the fallback for the path climbing out of assets
    // cannot be put down to a missing file.
    copyFont(engine::testing::kSansFile, "outside/evil.ttf");

    const engine::FontFace* fallback = engine::Fonts::library().defaultFont();
    ASSERT_NE(fallback, nullptr);

    struct Case {
        const char* asked;
        const char* registeredAs; // nullptr: the default font
        const char* diskFileEnd;
    };
    const Case cases[] = {
        {"assets/fonts/retro.ttf", "assets/fonts/retro.ttf", "retro.ttf"},
        {"Retro Mono", "assets/fonts/retro.ttf", "retro.ttf"},
        {"DejaVu Sans Mono", "assets/fonts/retro.ttf", "retro.ttf"},
        // Read through the file layer, which forgives the letter case of the name.
        {"assets/fonts/casual.ttf", "assets/fonts/casual.ttf", "assets/fonts/CASUAL.TTF"},
        {"shared:assets/shared/fonts/pixel.otf", "assets/shared/fonts/pixel.otf", "pixel.otf"},
        {"assets/fonts/../../outside/evil.ttf", nullptr, nullptr},
        {"/etc/passwd.ttf", nullptr, nullptr},
        {"No Such Family", nullptr, nullptr},
        {"assets/fonts/missing.ttf", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const engine::FontFace* face = engine::Assets::getFont(c.asked);
        ASSERT_NE(face, nullptr) << c.asked;
        if (!c.registeredAs) {
            // The same pointer is expected, not just an equal font. The continue matters, as these
            // rows hold null strings that must not reach the comparisons below.
            EXPECT_EQ(face, fallback) << c.asked;
            continue;
        }
        EXPECT_EQ(face->path, c.registeredAs) << c.asked;
        EXPECT_TRUE(face->diskPath.ends_with(c.diskFileEnd)) << c.asked << ": " << face->diskPath;
    }
    EXPECT_EQ(warningsMentioning("refused"), 2);
    EXPECT_EQ(warningsMentioning("No Such Family"), 1);
}

TEST_F(GetFont, ADamagedFontFileIsReportedAndReplaced) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the font is asked for.
    std::ofstream("assets/fonts/broken.ttf") << "not a font at all";
    const engine::FontFace* face = engine::Assets::getFont("assets/fonts/broken.ttf");
    EXPECT_EQ(face, engine::Fonts::library().defaultFont());
    EXPECT_GE(warningsMentioning("broken.ttf"), 1);
}

} // namespace
