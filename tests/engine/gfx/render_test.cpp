// The real GL renderer on SDL's offscreen driver, checked pixel by pixel.
#include "engine/app/stage.hpp"
#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

namespace {

using zestrel::test::boundsOfNot;
using zestrel::test::HeadlessGame;
using zestrel::test::OffscreenGL;
using zestrel::test::pixelNear;

constexpr uint32_t kBlack = 0xFF000000;

// Gives each test its own offscreen context and a 64×64 game drawing through it, so with the
// camera at rest a sprite's coordinates are also image pixels.
class GLRender : public ::testing::Test {
protected:
    void SetUp() override {
        ZESTREL_REQUIRE_GL(gl);
        h = std::make_unique<HeadlessGame>([] { return std::make_shared<engine::State>(); }, 64,
                                           64);
        h->game().setRenderer(&gl.renderer());
    }
    std::shared_ptr<engine::Sprite> addSprite(double x, double y, int w, int hgt, uint32_t argb) {
        auto s = std::make_shared<engine::Sprite>(x, y);
        s->makeGraphic(w, hgt, argb, true);
        h->game().state()->add(s);
        return s;
    }
    // The main camera's finished image after one frame.
    std::shared_ptr<engine::Image> frame() {
        h->step();
        return gl.renderer().readPixels(&engine::G::camera()->finalImage());
    }

    // Declared before the game, since members are destroyed in reverse order: the game and its
    // objects go while the context still exists.
    OffscreenGL gl{64, 64};
    std::unique_ptr<HeadlessGame> h;
};

TEST_F(GLRender, ContextIsOpenGL33CoreOrLater) {
    std::string version = gl.glVersion();
    EXPECT_NE(version.find("Core"), std::string::npos) << version;
    // Compared as text: the first three characters, such as 4.6 against 3.3, sort correctly while
    // both numbers have one digit.
    EXPECT_GE(version.substr(0, 3), "3.3") << version;
}

TEST_F(GLRender, PositionScaleAndRotation) {
    auto s = addSprite(20, 30, 10, 10, 0xFFFF0000);
    auto img = frame();
    auto box = boundsOfNot(*img, kBlack);
    EXPECT_EQ((std::array{box.x0, box.y0, box.x1, box.y1}), (std::array{20, 30, 30, 40}));
    EXPECT_TRUE(pixelNear(*img, 25, 35, 0xFFFF0000));

    s->scale = {2, 1.5};
    box = boundsOfNot(*frame(), kBlack);
    // Scaling keeps the centre (25, 35). The size becomes 20×15, so x runs from 15 to 35 and y
    // from 27.5 to 42.5; the pixel centres lying on those half-row edges give rows 27 up to, not
    // including, 42.
    EXPECT_EQ((std::array{box.x0, box.y0, box.x1, box.y1}), (std::array{15, 27, 35, 42}));

    s->scale = {1, 1};
    s->makeGraphic(20, 6, 0xFFFF0000, true);
    s->angle = 90;
    box = boundsOfNot(*frame(), kBlack, 100);
    // A 20×6 sprite at (20, 30) has its centre at (30, 33). A quarter turn swaps the sides around
    // that point, which puts the left edge at 30 - 3 = 27 and the top at 33 - 10 = 23.
    EXPECT_EQ(box.width(), 6);
    EXPECT_EQ(box.height(), 20);
    EXPECT_EQ(box.x0, 27);
    EXPECT_EQ(box.y0, 23);
}

TEST_F(GLRender, AlphaAndColourTint) {
    auto s = addSprite(0, 0, 16, 16, 0xFFFFFFFF);
    s->setAlpha(0.5);
    auto t = addSprite(32, 0, 16, 16, 0xFFFFFFFF);
    t->setColor(0x00FF00);
    auto u = addSprite(0, 32, 16, 16, 0x80FF0000); // half-transparent texels
    auto img = frame();
    // Over the black background, white at alpha 0.5 gives 127.5, close to 0x80, and red texels
    // with alpha 0x80 give 128. The camera's image itself stays opaque.
    EXPECT_TRUE(pixelNear(*img, 8, 8, 0xFF808080, 2));
    EXPECT_TRUE(pixelNear(*img, 40, 8, 0xFF00FF00, 1));
    EXPECT_TRUE(pixelNear(*img, 8, 40, 0xFF800000, 2));
}

TEST_F(GLRender, NearestAndLinearSampling) {
    auto bitmap = std::make_shared<engine::BitmapData>(2, 1, true, 0xFF000000);
    bitmap->setPixel32(1, 0, 0xFFFFFFFF);
    auto s = std::make_shared<engine::Sprite>(0, 0);
    s->loadGraphic(bitmap);
    s->scale = {32, 32};
    // With the origin at the corner the two texels scale to 64×32 from (0, 0), so the edge between
    // black and white falls at x = 32.
    s->origin = {0, 0};
    h->game().state()->add(s);
    auto countMid = [](const engine::Image& img) {
        int mid = 0;
        for (int x = 0; x < 64; ++x) {
            int v = int((img.getPixel32(x, 10) >> 16) & 0xFF);
            mid += v > 40 && v < 215;
        }
        return mid;
    };
    auto nearest = frame();
    EXPECT_EQ(countMid(*nearest), 0);
    EXPECT_TRUE(pixelNear(*nearest, 31, 10, 0xFF000000));
    EXPECT_TRUE(pixelNear(*nearest, 32, 10, 0xFFFFFFFF));
    s->antialiasing = true;
    // Linear sampling blends between the texel centres at x = 16 and x = 48, about 8 levels a
    // pixel, so some 22 pixels fall in the counted range.
    EXPECT_GT(countMid(*frame()), 10);
}

TEST_F(GLRender, CameraFilterWithAParameter) {
    addSprite(8, 8, 16, 16, 0xFFFF0000);
    // The inversion subtracts from the alpha, not from 1, so a fully transparent premultiplied
    // texel stays zero. Opaque red becomes cyan and black becomes white.
    auto shader = std::make_shared<engine::GraphicsShader>(R"(#pragma header
uniform float uMix;
void main() {
    vec4 c = texture2D(bitmap, openfl_TextureCoordv);
    gl_FragColor = vec4(mix(c.rgb, vec3(c.a) - c.rgb, uMix), c.a);
})");
    auto filters = engine::makeFilterList({std::make_shared<engine::ShaderFilter>(shader)});
    engine::G::camera()->setFilters(filters);
    // Never set: the uniform reads 0 and the image is unchanged.
    auto img = frame();
    EXPECT_TRUE(pixelNear(*img, 12, 12, 0xFFFF0000));
    EXPECT_TRUE(pixelNear(*img, 40, 40, kBlack));
    // The filter holds this same shader, so a changed value reaches the next frame without setting
    // the filters again.
    shader->data().param("uMix").value = {1.0};
    img = frame();
    EXPECT_TRUE(pixelNear(*img, 12, 12, 0xFF00FFFF));
    EXPECT_TRUE(pixelNear(*img, 40, 40, 0xFFFFFFFF));
    ZESTREL_SAVE_OUTPUT(*img, "camera_filter.png");
    engine::G::camera()->filtersEnabled = false;
    EXPECT_TRUE(pixelNear(*frame(), 12, 12, 0xFFFF0000));
}

TEST_F(GLRender, GameFiltersCoverEveryCamera) {
    addSprite(0, 0, 8, 8, 0xFF00FF00);
    auto hud = std::make_shared<engine::Camera>(32, 32, 32, 32);
    hud->bgColor = 0xFF0000FF;
    engine::G::cameras().add(hud);
    auto invert = std::make_shared<engine::GraphicsShader>(R"(#pragma header
void main() {
    vec4 c = texture2D(bitmap, openfl_TextureCoordv);
    gl_FragColor = vec4(vec3(c.a) - c.rgb, c.a);
})");
    h->game().setFilters(engine::makeFilterList({std::make_shared<engine::ShaderFilter>(invert)}));
    h->step();
    // Null reads the finished output, after the game filters have run on the composed picture:
    // green turns magenta, the main camera's black turns white, and the second camera's blue turns
    // yellow.
    auto img = gl.renderer().readPixels(nullptr);
    EXPECT_TRUE(pixelNear(*img, 4, 4, 0xFFFF00FF));
    EXPECT_TRUE(pixelNear(*img, 20, 4, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(*img, 40, 40, 0xFFFFFF00));
    h->game().filtersEnabled = false;
    h->step();
    img = gl.renderer().readPixels(nullptr);
    EXPECT_TRUE(pixelNear(*img, 4, 4, 0xFF00FF00));
    EXPECT_TRUE(pixelNear(*img, 40, 40, 0xFF0000FF));
}

TEST_F(GLRender, ImagesAboveTheGpuLimitAreSkippedWithOneWarning) {
    std::vector<std::string> warnings;
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warn) {
            warnings.emplace_back(text);
        }
    });
    auto wide = std::make_shared<engine::BitmapData>(gl.renderer().maxTextureSize() + 1, 1, true,
                                                     0xFFFFFFFF);
    wide->setKey("too-wide");
    auto s = std::make_shared<engine::Sprite>(0, 10);
    s->loadGraphic(wide);
    h->game().state()->add(s);
    addSprite(0, 20, 4, 4, 0xFFFF0000);
    auto img = frame();
    // A second frame with the same image must add no second warning.
    frame();
    // The sink refers to a local vector, so it is taken out before the checks, where a failed
    // ASSERT would leave the function early.
    engine::setLogSink(nullptr);
    EXPECT_TRUE(pixelNear(*img, 2, 10, kBlack));
    EXPECT_TRUE(pixelNear(*img, 2, 22, 0xFFFF0000));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("too-wide"), std::string::npos);
}

TEST_F(GLRender, BrokenShaderDrawsWithTheDefaultOne) {
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    auto s = addSprite(0, 0, 8, 8, 0xFF0000FF);
    s->shader = std::make_shared<engine::GraphicsShader>("void main() { this is not glsl }");
    auto img = frame();
    // Drawn again to show that the failed compile is reported once and not per frame.
    frame();
    engine::setLogSink(nullptr);
    EXPECT_TRUE(pixelNear(*img, 4, 4, 0xFF0000FF));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(GLRender, StageScreenshotIsLetterboxedAndSaved) {
    // Ends the fixture's game before another is made, as G::camera() is a static call shared by
    // both.
    h.reset();
    auto stage = std::make_shared<engine::Stage>(64, 64);
    auto game = std::make_shared<engine::Game>(
        32, 16, [] { return std::make_shared<engine::State>(); }, 1, 60, 60);
    game->setRenderer(&gl.renderer());
    stage->addChild(game);
    engine::G::camera()->bgColor = 0xFF203040;
    auto s = std::make_shared<engine::Sprite>(4, 4);
    s->makeGraphic(8, 8, 0xFFFFFF00);
    game->state()->add(s);
    auto bar = std::make_shared<engine::Sprite>(20, 2);
    bar->makeGraphic(10, 3, 0xFF00FF80);
    bar->angle = 30;
    bar->antialiasing = true;
    game->state()->add(bar);
    game->step(1.0 / 60);
    auto img = gl.renderer().readPixels(nullptr);
    ASSERT_EQ(img->width(), 64);
    ZESTREL_SAVE_OUTPUT(*img, "stage_letterbox.png");
    // 32×16 scaled by 2 into 64×64: black bars of 16 rows above and below.
    EXPECT_TRUE(pixelNear(*img, 32, 8, kBlack));
    EXPECT_TRUE(pixelNear(*img, 32, 56, kBlack));
    // Game pixel (x, y) lands at (2x, 16 + 2y), so this one is game pixel (1, 1), background.
    EXPECT_TRUE(pixelNear(*img, 2, 18, 0xFF203040));
    EXPECT_TRUE(pixelNear(*img, 16, 32, 0xFFFFFF00)); // sprite at (4..12) × 2, below the bar
    // This point and the next sit on either side of the sprite's top left corner, which lands at
    // (8, 24).
    EXPECT_TRUE(pixelNear(*img, 7, 23, 0xFF203040));
    EXPECT_TRUE(pixelNear(*img, 9, 25, 0xFFFFFF00));
    stage->removeChild(game);
}

} // namespace

namespace {

// Draws `bitmap` over a whole 8×8 target and reads the middle pixel.
uint32_t drawAlone(engine::GLRenderer& r, const engine::BitmapData& bitmap,
                   engine::GraphicsShader* shader) {
    engine::RenderTarget target;
    target.resize(8, 8);
    r.beginFrame(8, 8);
    r.pushTarget(target);
    r.clear(0xFF000000);
    engine::Quad q;
    q.texture = &bitmap.texture();
    q.source = {0, 0, double(bitmap.width()), double(bitmap.height())};
    // Stretches the source to 8×8: a 2×2 bitmap is scaled by 4, and pixel (4, 4) is covered
    // whatever its size.
    q.matrix = engine::Matrix{8.0 / bitmap.width(), 0, 0, 8.0 / bitmap.height(), 0, 0};
    q.shader = shader;
    r.drawQuad(q);
    r.popTarget();
    auto image = r.readPixels(&target);
    r.endFrame();
    return image->getPixel32(4, 4);
}

TEST(GLContexts, ObjectsOutlivingAContextAreRemadeInTheNext) {
    // Made before any context and living through both, so their GL objects have to be created on
    // use and created again once the first context is gone.
    engine::BitmapData shared(2, 2, true, 0xFFFF0000);
    engine::GraphicsShader shader;
    {
        OffscreenGL first;
        ZESTREL_REQUIRE_GL(first);
        EXPECT_EQ(drawAlone(first.renderer(), shared, &shader), 0xFFFF0000u);
    }
    OffscreenGL second;
    ZESTREL_REQUIRE_GL(second);
    // A new texture likely takes the name the shared one had in the old context.
    engine::BitmapData other(2, 2, true, 0xFF00FF00);
    // Drawn before the shared bitmap: if that one still trusted its old texture name, its own draw
    // below could come out green.
    EXPECT_EQ(drawAlone(second.renderer(), other, nullptr), 0xFF00FF00u);
    EXPECT_EQ(drawAlone(second.renderer(), shared, &shader), 0xFFFF0000u);
}

} // namespace
