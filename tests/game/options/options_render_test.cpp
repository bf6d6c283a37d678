// The options menu and the key binding menu drawn by the real GL renderer on the offscreen
// driver; the pictures go to the test output folder.
#include "options_fixture.hpp"

#include "engine/input/keys.hpp"
#include "game/options/GameplayCustomizeState.hpp"
#include "game/options/KeyBindMenu.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

namespace {

using engine::Key;

class OptionsRender : public options_test::ScreenTest {
protected:
    OptionsRender() : gl(1280, 720) {}

    void SetUp() override {
        ScreenTest::SetUp();
        ZESTREL_REQUIRE_GL(gl);
        menu = start<OptionsMenu>();
        game->game().setRenderer(&gl.renderer());
    }

    std::shared_ptr<engine::Image> shot() {
        auto image = gl.renderer().readPixels(nullptr);
        EXPECT_TRUE(image);
        return image;
    }

    // Mean brightness of a block, 0..255.
    static double brightness(const engine::Image& image, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = image.getPixel32(x, y);
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        }
        return sum / 3 / ((x1 - x0) * (y1 - y0));
    }

    zestrel::test::OffscreenGL gl;
    std::shared_ptr<OptionsMenu> menu;
};

TEST_F(OptionsRender, CategoryListEntriesAndKeyBindings) {
    // The bottom line has slid into place and the rows have reached their slots.
    frames(150);
    auto categories = shot();
    ASSERT_TRUE(categories);
    ZESTREL_SAVE_OUTPUT(*categories, "options_menu_categories.png");
    ASSERT_EQ(categories->width(), 1280);
    ASSERT_EQ(categories->height(), 720);
    // The tinted background: more red and blue than green.
    const uint32_t back = categories->getPixel32(1200, 400);
    EXPECT_GT((back >> 16) & 0xFF, (back >> 8) & 0xFF);
    EXPECT_GT(back & 0xFF, (back >> 8) & 0xFF);
    // The half-dark band behind the bottom line is darker than the background above it.
    EXPECT_LT(brightness(*categories, 900, 706, 1270, 718),
              brightness(*categories, 900, 600, 1270, 690));
    // Something (the selected row) is drawn where the first slot lies.
    const auto rows = zestrel::test::boundsOfNot(*categories, back, 40);
    EXPECT_LT(rows.x0, 400);

    tap(Key::ENTER);
    frames(60);
    auto entries = shot();
    ASSERT_TRUE(entries);
    ZESTREL_SAVE_OUTPUT(*entries, "options_menu_gameplay.png");
    EXPECT_GT(zestrel::test::countDifferentPixels(*categories, *entries, 8), 1000);

    tap(Key::ENTER);
    frames(90);
    ASSERT_TRUE(std::dynamic_pointer_cast<KeyBindMenu>(menu->subState()));
    auto keys = shot();
    ASSERT_TRUE(keys);
    ZESTREL_SAVE_OUTPUT(*keys, "key_bind_menu.png");
    // The screen is darkened behind the bindings.
    EXPECT_LT(brightness(*keys, 1100, 300, 1270, 500),
              brightness(*entries, 1100, 300, 1270, 500) * 0.5);
}

} // namespace

namespace {

TEST_F(OptionsRender, CustomizerShowsTheStageUnderTheHud) {
    tap(Key::ENTER);
    tap(Key::UP);
    tap(Key::ENTER);
    auto screen = game->state<GameplayCustomizeState>();
    ASSERT_TRUE(screen);
    frames(150);
    auto image = shot();
    ASSERT_TRUE(image);
    ZESTREL_SAVE_OUTPUT(*image, "gameplay_customizer.png");
    // The rating sample is drawn where it sits, over the stage.
    const uint32_t stage = image->getPixel32(5, 300);
    const auto sample = zestrel::test::boundsOfNot(*image, stage, 8);
    EXPECT_LT(sample.x0, 519);
}

} // namespace
