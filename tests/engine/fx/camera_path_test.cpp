// How cameras reach the window: straight (clipped to their rectangle), through their image, or
// not at all; checked on the recording renderer and pixel by pixel on the GL one.
#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/gfx/null_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Camera;

constexpr int kW = 128, kH = 96;

// Copies its input: a filter that is switched off.
class IdleFilter : public engine::ShaderFilter {
public:
    IdleFilter()
        : engine::ShaderFilter(std::make_shared<engine::GraphicsShader>(R"(#pragma header
void main() {
    gl_FragColor = texture2D(bitmap, openfl_TextureCoordv).bgra;
})")) {}
    bool passesThrough() const override { return idle; }
    bool idle = true;
};

std::shared_ptr<engine::Sprite> addSprite(engine::State& state, double x, double y, int w, int h,
                                          uint32_t argb, std::shared_ptr<Camera> cam = nullptr) {
    auto s = std::make_shared<engine::Sprite>(x, y);
    s->makeGraphic(w, h, argb, true);
    if (cam) {
        s->setCamera(cam);
    }
    state.add(s);
    return s;
}

class CameraPaths : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, kW, kH);
    }
    engine::State& state() { return *h->game().state(); }
    engine::NullRenderer& recorded() { return h->renderer(); }
    // Clears of the camera's own image in the last frame.
    size_t imageClears(const Camera& camera) {
        size_t n = 0;
        for (const auto& [target, colour] : recorded().clears()) {
            n += target && target->texture().key() == "camera" && colour == camera.bgColor;
        }
        return n;
    }

    std::unique_ptr<zestrel::test::HeadlessGame> h;
};

TEST_F(CameraPaths, EmptyTransparentCamerasCostNothingAndTheOthersPickTheirPath) {
    auto world = engine::G::camera();
    world->bgColor = 0xFF102030;
    addSprite(state(), 4, 4, 8, 8, 0xFFFF0000);
    // Transparent and empty: skipped, whatever it would be composited with.
    auto empty = std::make_shared<Camera>(0, 0, kW, kH);
    empty->bgColor = 0x00000000;
    engine::G::cameras().add(empty, false);
    h->step();
    // The window clear, the world's background and one sprite; nothing for the empty camera.
    EXPECT_DOUBLE_EQ(recorded().pixelsShaded(), 2.0 * kW * kH + 64);
    for (const auto& d : recorded().draws()) {
        EXPECT_EQ(d.target, nullptr) << d.frameName << ": drawn straight onto the window";
    }

    struct Case {
        const char* name;
        std::function<void(Camera&)> set;
        bool throughImage;
    };
    const Case cases[] = {
        {"whole-pixel offset", [](Camera& c) { c.x = 7; }, false},
        {"zoomed view", [](Camera& c) { c.zoom = 1.5; }, false},
        {"half-pixel offset", [](Camera& c) { c.x = 0.5; }, true},
        {"turned", [](Camera& c) { c.angle = 10; }, true},
        {"see-through", [](Camera& c) { c.alpha = 0.5; }, true},
        {"shaking", [](Camera& c) { c.shake(0.05, 1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<Camera>();
        fresh->bgColor = world->bgColor;
        engine::G::cameras().reset(fresh);
        state().clear();
        addSprite(state(), 4, 4, 8, 8, 0xFFFF0000);
        c.set(*fresh);
        h->step();
        EXPECT_EQ(imageClears(*fresh), c.throughImage ? 1u : 0u);
    }
}

TEST_F(CameraPaths, TransparentCamerasWithOtherBlendsGoThroughTheirImage) {
    auto hud = std::make_shared<Camera>();
    hud->bgColor = 0x00000000;
    engine::G::cameras().add(hud, false);
    auto glow = addSprite(state(), 0, 0, 8, 8, 0xFF808080, hud);
    h->step();
    EXPECT_EQ(recorded().drawsOn(hud.get()).at(0).target, nullptr);
    // Adding onto the image's transparent pixels is not adding onto the world below.
    glow->blend = engine::BlendMode::Add;
    h->step();
    EXPECT_NE(recorded().drawsOn(hud.get()).at(0).target, nullptr);
    // An opaque background hides the world: the blend meets the same pixels either way.
    hud->bgColor = 0xFF000000;
    h->step();
    EXPECT_EQ(recorded().drawsOn(hud.get()).at(0).target, nullptr);
}

TEST_F(CameraPaths, SpritesWhollyOutsideTheViewAreNotQueued) {
    auto world = engine::G::camera();
    world->zoom = 2; // the view is the world's (32..96, 24..72)
    struct Case {
        double x, y;
        bool queued;
    } cases[] = {{20, 30, false}, {26, 30, false}, {27, 30, true}, {96, 30, false},
                 {95, 30, true},  {40, 16, false}, {40, 71, true}, {40, 72, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        state().clear();
        addSprite(state(), c.x, c.y, 6, 8, 0xFFFFFFFF);
        h->step();
        EXPECT_EQ(world->drawListSize(), c.queued ? 1u : 0u);
    }
}

class CameraPathPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ZESTREL_REQUIRE_GL(gl);
        h = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, kW, kH);
        h->game().setRenderer(&gl.renderer());
    }
    engine::State& state() { return *h->game().state(); }
    std::shared_ptr<engine::Image> screen() {
        h->step();
        return gl.renderer().readPixels(nullptr);
    }
    // Pixels of the window inside the camera's rectangle that differ from its image (made
    // through the image path on demand) by more than `tolerance`, and pixels outside it that
    // are not the window's black.
    void expectScreenShowsImage(Camera& cam, int tolerance) {
        auto shown = gl.renderer().readPixels(nullptr);
        auto image = gl.renderer().readPixels(&cam.finalImage());
        int inside = 0, outside = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                int ix = x - int(cam.x), iy = y - int(cam.y);
                uint32_t s = shown->getPixel32(x, y);
                if (ix >= 0 && iy >= 0 && ix < cam.width && iy < cam.height) {
                    uint32_t want = image->getPixel32(ix, iy);
                    for (int shift = 0; shift < 32; shift += 8) {
                        int d = int((s >> shift) & 0xFF) - int((want >> shift) & 0xFF);
                        if (d > tolerance || d < -tolerance) {
                            ++inside;
                            break;
                        }
                    }
                } else {
                    outside += s != 0xFF000000;
                }
            }
        }
        EXPECT_EQ(inside, 0);
        EXPECT_EQ(outside, 0);
    }

    zestrel::test::OffscreenGL gl{kW, kH};
    std::unique_ptr<zestrel::test::HeadlessGame> h;
};

TEST_F(CameraPathPixels, AnOpaqueCameraDrawnStraightIsItsImageClippedToItsRectangle) {
    auto cam = std::make_shared<Camera>(10, 20, 60, 40, 1.5);
    cam->bgColor = 0xFF203040;
    engine::G::cameras().reset(cam);
    // Crossing the right and bottom edges, half see-through over another sprite, and one in
    // the additive blend.
    addSprite(state(), 40, 30, 40, 40, 0xFFFF8000);
    addSprite(state(), 30, 26, 20, 20, 0x8000FF80);
    addSprite(state(), 12, 22, 10, 10, 0xFF404040)->blend = engine::BlendMode::Add;
    auto img = screen();
    ZESTREL_SAVE_OUTPUT(*img, "fx_camera_straight.png");
    expectScreenShowsImage(*cam, 0);
}

TEST_F(CameraPathPixels, ATransparentCameraDrawnStraightMatchesItsCompositeWithinRounding) {
    auto world = engine::G::camera();
    world->bgColor = 0xFF000000;
    auto hud = std::make_shared<Camera>();
    hud->bgColor = 0x00000000;
    engine::G::cameras().add(hud, false);
    addSprite(state(), 0, 0, kW, kH, 0xFF3060A0);
    addSprite(state(), 20, 20, 40, 40, 0x80FFFFFF, hud)->setAlpha(0.7);
    addSprite(state(), 40, 30, 40, 40, 0xC0FF0000, hud);
    auto straight = screen();
    // The same frame through the image: the sprites drawn into a transparent image, then
    // composited, round once more.
    hud->alpha = 0.999999;
    auto composited = screen();
    EXPECT_EQ(zestrel::test::countDifferentPixels(*straight, *composited, 1), 0);
}

TEST_F(CameraPathPixels, TheLastFilterPassGoesStraightOntoTheWindow) {
    auto cam = std::make_shared<Camera>(16, 8, 64, 48);
    cam->bgColor = 0xFF000000;
    engine::G::cameras().reset(cam);
    auto filter = std::make_shared<IdleFilter>();
    cam->setFilters(engine::makeFilterList({filter}));
    addSprite(state(), 4, 4, 20, 20, 0xFFFF0000);
    // Idle: no pass, red stays red.
    auto img = screen();
    EXPECT_TRUE(zestrel::test::pixelNear(*img, 30, 20, 0xFFFF0000, 0));
    filter->idle = false;
    img = screen();
    EXPECT_TRUE(zestrel::test::pixelNear(*img, 30, 20, 0xFF0000FF, 0));
    expectScreenShowsImage(*cam, 0);
}

TEST_F(CameraPathPixels, AnOpaqueBackdropOverTheWholeViewHidesWhatIsBelowIt) {
    engine::G::camera()->bgColor = 0xFF000000;
    addSprite(state(), 10, 10, 20, 20, 0xFFFF0000);
    addSprite(state(), -4, -4, kW + 8, kH + 8, 0xFF00FF00);
    addSprite(state(), 50, 50, 10, 10, 0xFF0000FF);
    // The backdrop's opacity is known once its pixels are uploaded.
    screen();
    auto img = screen();
    EXPECT_TRUE(zestrel::test::pixelNear(*img, 20, 20, 0xFF00FF00, 0));
    EXPECT_TRUE(zestrel::test::pixelNear(*img, 55, 55, 0xFF0000FF, 0));
    // Only the backdrop and the sprite above it: no clear, nothing beneath.
    EXPECT_DOUBLE_EQ(gl.renderer().pixelsShaded(), double(kW) * kH + 100);
}

} // namespace
