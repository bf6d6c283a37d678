/*
 * Checks that the text cache returns its last image while text, style and font stay the same, and
 * renders again when one of them changes. renderCount() is the main evidence: it rises only for
 * real renders, so each test follows the running total through its calls.
 */
#include "engine/text/text_cache.hpp"

#include "font_fixture.hpp"

#include <cmath>

namespace engine {
namespace {

class CacheTest : public testing::RetroFontTest {
protected:
    void SetUp() override {
        RetroFontTest::SetUp();
        // Replaces the 20 pixels set by the base fixture.
        style.size = 16;
        style.borderStyle = BorderStyle::Outline;
        style.borderColor = Color::BLACK;
    }
};

TEST_F(CacheTest, RendersAgainOnlyWhenSomethingChanged) {
    TextRenderCache cache(fonts);
    auto first = cache.render("Score:0", style);
    ASSERT_TRUE(first);
    // Compares the returned handles, so an equal image rendered afresh would not pass.
    EXPECT_EQ(cache.render("Score:0", style), first);
    EXPECT_EQ(cache.renderCount(), 1u);
    EXPECT_TRUE(cache.isCurrent("Score:0", style));

    auto second = cache.render("Score:10", style);
    EXPECT_NE(second, first);
    EXPECT_GT(second->width(), first->width());
    EXPECT_EQ(cache.layout().frameWidth(), second->width());

    TextStyle recoloured = style;
    recoloured.color = Color::RED;
    // isCurrent() only asks; it renders nothing and does not change the count.
    EXPECT_FALSE(cache.isCurrent("Score:10", recoloured));
    cache.render("Score:10", recoloured);
    cache.render("Score:10", recoloured);
    // Three renders so far: "Score:0", "Score:10" and the new colour. The repeated call added
    // none.
    EXPECT_EQ(cache.renderCount(), 3u);

    cache.invalidate();
    cache.render("Score:10", recoloured);
    EXPECT_EQ(cache.renderCount(), 4u);
}

TEST_F(CacheTest, FontChangesAndUndrawableValuesAreHandled) {
    TextRenderCache cache(fonts);
    style.font = "DejaVu Serif"; // not registered yet: the default font stands in
    cache.render("Hello", style);
    EXPECT_EQ(cache.layout().face, fonts.defaultFont());

    ASSERT_TRUE(fonts.registerFont("assets/fonts/CASUAL.TTF"));
    EXPECT_FALSE(cache.isCurrent("Hello", style)) << "the name now means another file";
    cache.render("Hello", style);
    EXPECT_EQ(cache.layout().face, fonts.find("assets/fonts/CASUAL.TTF"));
    EXPECT_EQ(cache.renderCount(), 2u);

    // NaN never equals itself; a style holding one must still hit the cache (it draws as an
    // automatic width, so it even matches the previous render).
    style.fieldWidth = std::nan("");
    cache.render("Hello", style);
    cache.render("Hello", style);
    EXPECT_EQ(cache.renderCount(), 2u);
    style.borderSize = std::nan("");
    // The change to NaN costs one render, and the second call must then match it, taking the total
    // from 2 to 3.
    cache.render("Hello", style);
    cache.render("Hello", style);
    EXPECT_EQ(cache.renderCount(), 3u);
}

} // namespace
} // namespace engine
