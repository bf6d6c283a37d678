// Characters drawn by the real GL renderer in the pose they are built with.
#include "character_fixture.hpp"

#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"

#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <algorithm>

namespace {

using zestrel::test::boundsOfNot;
using zestrel::test::Box;

constexpr int screenW = 1280;
constexpr int screenH = 720;
// Opaque black in ARGB order. boundsOfNot() treats any other colour as drawn, so the scene has to
// leave untouched pixels exactly this value.
constexpr uint32_t background = 0xFF000000;

// Copies a w by h rectangle whose top left corner is (x0, y0). It does no clipping of its own, so
// callers keep the rectangle inside the image.
engine::Image crop(const engine::Image& image, int x0, int y0, int w, int h) {
    engine::Image part(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            part.setPixel32(x, y, image.getPixel32(x0 + x, y0 + y));
        }
    }
    return part;
}

// Column x lands in column width - 1 - x, so in a 200 pixel wide image column 0 becomes column
// 199. Rows stay where they are.
engine::Image mirrored(const engine::Image& image) {
    engine::Image out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.setPixel32(image.width() - 1 - x, y, image.getPixel32(x, y));
        }
    }
    return out;
}

class CharacterRender : public PackCharacterTest {
protected:
    void SetUp() override {
        PackCharacterTest::SetUp();
        ZESTREL_REQUIRE_GL(gl);
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, screenW, screenH);
        game->game().setRenderer(&gl.renderer());
    }
    // The game holds a pointer to the renderer owned by gl, so it goes first, before the base
    // fixture cleans up.
    void TearDown() override {
        game.reset();
        PackCharacterTest::TearDown();
    }
    template <typename C> std::shared_ptr<C> place(double x, double y, const char* name) {
        auto c = std::make_shared<C>(x, y, name);
        game->game().state()->add(c);
        return c;
    }

    // Declared before game so that it is destroyed after it; members are destroyed in reverse
    // order.
    zestrel::test::OffscreenGL gl{screenW, screenH};
    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

TEST_F(CharacterRender, FirstPosesOfAFewCharacters) {
    auto rival = place<Character>(20, 40, "rival");
    auto pal = place<Character>(230, 40, "pal");
    auto opponentHero = place<Character>(440, 40, "hero");
    auto playerHero = place<Hero>(650, 40, "hero");
    auto imps = place<Character>(20, 420, "imps");
    auto idol = place<Character>(1010, 220, "idol");
    auto wraith = place<Character>(560, 470, "wraith");
    game->step(0);
    auto image = gl.renderer().readPixels(&engine::G::camera()->finalImage());
    ASSERT_NE(image, nullptr);
    std::string saved = ZESTREL_SAVE_OUTPUT(*image, "characters_first_poses.png");
    SCOPED_TRACE(saved);

    // Each one covers its own frame where it stands. The enlarged pixel-art ones grow about the
    // frame's centre: their first pose takes its offset from the offsets file, not the hitbox.
    struct Where {
        const Character* c;
        int x, y, w, h;
    };
    // The unscaled frame is 60 by 72, with its centre at (30, 36); six times larger it is 360 by
    // 432, with half sizes 180 and 216. The idol at (1010, 220) therefore covers a box starting at
    // (860, 40).
    const auto enlarged = [](const Character& c) {
        return Where{&c, int(c.x + 30 - 180), int(c.y + 36 - 216), 360, 432};
    };
    // The height is cut at the bottom of the screen. The wraith's box starts at 470 + 36 - 216 =
    // 290 and would end at 722, so 430 rows are read instead of 432.
    for (Where w :
         {Where{rival.get(), 20, 40, 200, 240}, Where{pal.get(), 230, 40, 200, 240},
          Where{opponentHero.get(), 440, 40, 200, 240}, Where{playerHero.get(), 650, 40, 200, 240},
          Where{imps.get(), 20, 420, 200, 240}, enlarged(*idol), enlarged(*wraith)}) {
        Box box =
            boundsOfNot(crop(*image, w.x, w.y, w.w, std::min(w.h, screenH - w.y)), background);
        EXPECT_GT(box.width(), w.w / 2) << w.c->curCharacter;
        EXPECT_GT(box.height(), w.h / 3) << w.c->curCharacter;
    }
    // The idol's box ends at y = 472, so this area starts just under it. An x0 of -1 means no
    // pixel differed from the background.
    EXPECT_EQ(boundsOfNot(crop(*image, 860, 480, 400, 220), background).x0, -1)
        << "nothing below the idol";

    // The same hero, built for either side, is drawn as a mirror image.
    engine::Image opponent = crop(*image, 440, 40, 200, 240);
    engine::Image player = crop(*image, 650, 40, 200, 240);
    // Up to 1% of the pixels, fewer than 480 of 48000, may differ from the mirror image.
    // Unmirrored, more than 960 must differ, which shows that the two sides are not simply the
    // same picture.
    EXPECT_LT(zestrel::test::countDifferentPixels(mirrored(opponent), player), 200 * 240 / 100);
    EXPECT_GT(zestrel::test::countDifferentPixels(opponent, player), 200 * 240 / 50)
        << "the label reads the other way";
}

} // namespace
