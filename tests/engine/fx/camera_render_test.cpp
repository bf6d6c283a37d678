// Cameras drawn by the real GL renderer on SDL's offscreen driver, checked pixel by pixel.
#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using zestrel::test::pixelNear;

constexpr int kW = 128, kH = 96;

// Swaps red and blue (texels are premultiplied, so any channel order stays valid).
constexpr const char* kSwapRedBlue = R"(#pragma header
void main() {
    gl_FragColor = texture2D(bitmap, openfl_TextureCoordv).bgra;
})";
// Keeps only the red channel.
constexpr const char* kRedOnly = R"(#pragma header
void main() {
    vec4 c = texture2D(bitmap, openfl_TextureCoordv);
    gl_FragColor = vec4(c.r, 0.0, 0.0, c.a);
})";

std::shared_ptr<engine::ShaderFilter> filter(const char* source) {
    return std::make_shared<engine::ShaderFilter>(std::make_shared<engine::GraphicsShader>(source));
}

class CameraRender : public ::testing::Test {
protected:
    void SetUp() override {
        ZESTREL_REQUIRE_GL(gl);
        h = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, kW, kH);
        h->game().setRenderer(&gl.renderer());
    }
    std::shared_ptr<engine::Sprite> add(double x, double y, int w, int hgt, uint32_t argb,
                                        std::shared_ptr<Camera> cam = nullptr) {
        auto s = std::make_shared<engine::Sprite>(x, y);
        s->makeGraphic(w, hgt, argb, true);
        if (cam) {
            s->setCamera(cam);
        }
        h->game().state()->add(s);
        return s;
    }
    std::shared_ptr<engine::Image> screen() {
        h->step();
        return gl.renderer().readPixels(nullptr);
    }

    zestrel::test::OffscreenGL gl{kW, kH};
    std::unique_ptr<zestrel::test::HeadlessGame> h;
};

TEST_F(CameraRender, TwoCamerasWithZoomAngleAndOneSharedFilter) {
    auto main = engine::G::camera();
    main->bgColor = 0xFF102040;
    main->zoom = 2;
    // Zoomed about the view's centre (64, 48): the world's (60..68, 44..52) fills 56..72, 40..56.
    add(60, 44, 8, 8, 0xFFFF0000);
    add(32, 24, 8, 8, 0xFF00FF00); // lands in the top-left corner, 0..16
    auto hud = std::make_shared<Camera>(80, 8, 40, 30);
    hud->bgColor = 0xFFFFFF00;
    hud->angle = 90;
    engine::G::cameras().add(hud);
    add(0, 0, 10, 10, 0xFFFFFFFF, hud);

    auto img = screen();
    ZESTREL_SAVE_OUTPUT(*img, "fx_two_cameras.png");
    EXPECT_TRUE(pixelNear(*img, 64, 48, 0xFFFF0000));
    EXPECT_TRUE(pixelNear(*img, 57, 41, 0xFFFF0000));
    EXPECT_TRUE(pixelNear(*img, 54, 48, 0xFF102040));
    EXPECT_TRUE(pixelNear(*img, 8, 8, 0xFF00FF00));
    EXPECT_TRUE(pixelNear(*img, 17, 8, 0xFF102040));
    // The HUD turned a quarter about its centre (100, 23): 30 wide and 40 high on screen.
    EXPECT_TRUE(pixelNear(*img, 86, 22, 0xFFFFFF00));
    EXPECT_TRUE(pixelNear(*img, 100, 41, 0xFFFFFF00));
    EXPECT_TRUE(pixelNear(*img, 83, 22, 0xFF102040));
    EXPECT_TRUE(pixelNear(*img, 100, 45, 0xFF102040));
    // Its top-left corner turned clockwise to the top right.
    EXPECT_TRUE(pixelNear(*img, 110, 8, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(*img, 90, 8, 0xFFFFFF00));

    // One filter object on both cameras.
    auto swap = engine::makeFilterList({filter(kSwapRedBlue)});
    main->setFilters(swap);
    hud->setFilters(swap);
    img = screen();
    ZESTREL_SAVE_OUTPUT(*img, "fx_two_cameras_filtered.png");
    EXPECT_TRUE(pixelNear(*img, 64, 48, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(*img, 8, 8, 0xFF00FF00));
    EXPECT_TRUE(pixelNear(*img, 54, 48, 0xFF402010));
    EXPECT_TRUE(pixelNear(*img, 86, 22, 0xFF00FFFF));
    EXPECT_TRUE(pixelNear(*img, 110, 8, 0xFFFFFFFF));
}

TEST_F(CameraRender, FiltersRunInListOrder) {
    add(0, 0, 16, 16, 0xFFFF0000);
    auto list = engine::makeFilterList({filter(kSwapRedBlue), filter(kRedOnly)});
    engine::G::camera()->setFilters(list);
    // Red, swapped to blue, then only its red channel: black.
    EXPECT_TRUE(pixelNear(*screen(), 8, 8, 0xFF000000));
    // The list is shared: reordering it changes the camera. Red kept, then swapped: blue.
    std::swap((*list)[0], (*list)[1]);
    EXPECT_TRUE(pixelNear(*screen(), 8, 8, 0xFF0000FF));
}

TEST_F(CameraRender, FlashAndFadeCoverTheCameraImage) {
    auto main = engine::G::camera();
    main->bgColor = 0xFF000000;
    add(0, 0, 16, 16, 0xFF0000FF);
    main->flash(0xFFFFFFFF, 2.0 / 60);
    // Stepped by 1/60: half the flash is left after the first frame.
    auto img = screen();
    EXPECT_TRUE(pixelNear(*img, 8, 8, 0xFF8080FF, 3));
    EXPECT_TRUE(pixelNear(*img, 40, 40, 0xFF808080, 3));
    main->fade(0xFFFF0000, 1.0 / 60);
    img = screen();
    EXPECT_TRUE(pixelNear(*img, 8, 8, 0xFFFF0000));
    ZESTREL_SAVE_OUTPUT(*img, "fx_fade.png");
}

} // namespace
