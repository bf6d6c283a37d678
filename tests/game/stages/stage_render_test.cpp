// Each stage drawn from the demo pack by the real GL renderer, as the session lays it out:
// the listed layers, then the front layers, under the stage's camera zoom.
#include "stage_fixture.hpp"

#include "engine/gfx/gl_renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/state.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using zestrel::test::HeadlessGame;
using zestrel::test::OffscreenGL;

constexpr uint32_t kBlack = 0xFF000000;

class StageRender : public StagePackTest {
protected:
    void SetUp() override {
        StagePackTest::SetUp();
        ZESTREL_REQUIRE_GL(gl);
        game = std::make_unique<HeadlessGame>([] { return std::make_shared<engine::State>(); },
                                              1280, 720);
        game->game().setRenderer(&gl.renderer());
    }
    void TearDown() override {
        game.reset();
        StagePackTest::TearDown();
    }

    std::shared_ptr<engine::Image> render(const Stage& stage) {
        auto state = game->game().state();
        for (const auto& layer : stage.toAdd) {
            state->add(layer);
        }
        for (const auto& front : stage.layInFront) {
            for (const auto& layer : front) {
                state->add(layer);
            }
        }
        engine::G::camera()->zoom = stage.camZoom;
        // Off the origin, so each layer's scroll factor shows.
        engine::G::camera()->scroll = {160, 80};
        game->step(1.0 / 60);
        return gl.renderer().readPixels(&engine::G::camera()->finalImage());
    }

    OffscreenGL gl{1280, 720};
    std::unique_ptr<HeadlessGame> game;
};

// Share of pixels that are not the camera's black background.
double drawnShare(const engine::Image& image) {
    size_t drawn = 0, samples = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            drawn += image.getPixel32(x, y) != kBlack;
            ++samples;
        }
    }
    return double(drawn) / double(samples);
}

// Where the layers should land on the camera image: each sprite moved by its share of the
// camera's scroll and scaled about its origin, then the camera's zoom about the image centre.
struct ScreenBox {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(const engine::Sprite& s, const engine::Camera& cam) {
        if (!s.visible || !s.frame()) {
            return;
        }
        double left =
            s.x - s.offset.x - cam.scroll.x * s.scrollFactor.x + s.origin.x * (1 - s.scale.x);
        double top =
            s.y - s.offset.y - cam.scroll.y * s.scrollFactor.y + s.origin.y * (1 - s.scale.y);
        double cx = cam.width / 2.0, cy = cam.height / 2.0;
        auto sx = [&](double wx) { return cx + (wx - cx) * cam.zoom; };
        auto sy = [&](double wy) { return cy + (wy - cy) * cam.zoom; };
        x0 = std::min(x0, sx(left));
        y0 = std::min(y0, sy(top));
        x1 = std::max(x1, sx(left + s.frameWidth * s.scale.x));
        y1 = std::max(y1, sy(top + s.frameHeight * s.scale.y));
    }
    void clip(double w, double h) {
        x0 = std::clamp(x0, 0.0, w);
        x1 = std::clamp(x1, 0.0, w);
        y0 = std::clamp(y0, 0.0, h);
        y1 = std::clamp(y1, 0.0, h);
    }
};

ScreenBox expectedBox(const Stage& stage, const engine::Camera& cam) {
    ScreenBox box;
    auto addObject = [&](const std::shared_ptr<engine::Basic>& object) {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(object)) {
            box.add(*sprite, cam);
        } else if (auto group = std::dynamic_pointer_cast<Stage::SpriteGroup>(object)) {
            for (const auto& member : group->members()) {
                box.add(*member, cam);
            }
        }
    };
    for (const auto& object : stage.toAdd) {
        addObject(object);
    }
    for (const auto& front : stage.layInFront) {
        for (const auto& sprite : front) {
            addObject(sprite);
        }
    }
    box.clip(cam.width, cam.height);
    return box;
}

struct RenderCase {
    std::optional<std::string> name;
    // Floor of the drawn share: these layouts leave parts of the view empty at this camera.
    double minDrawn;
};

TEST_F(StageRender, EveryStageDrawsItsLayersWhereTheyBelong) {
    const RenderCase cases[] = {
        {"stage", 0.95},      {"haunt", 0.1},      {"jesterbg", 0.35}, {"cruiser", 0.95},
        {"market", 0.6},      {"marketEvil", 0.6}, {"metro", 0.9},     {"academy", 0.9},
        {"academyEvil", 0.7}, {"sidehell", 0.95},  {"sidewalk", 0.95},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name.value_or("no name"));
        engine::G::cameras().reset();
        game->game().state()->clear();
        Stage stage(c.name);
        if (auto lights = stage.swagGroup.find("metroCityLights");
            lights != stage.swagGroup.end()) {
            lights->second->members()[1]->visible = true; // as the session lights one window
        }
        auto image = render(stage);
        ASSERT_NE(image, nullptr);
        ZESTREL_SAVE_OUTPUT(*image, "stage-" + c.name.value_or("default") + ".png");
        EXPECT_GE(drawnShare(*image), c.minDrawn);
        ScreenBox want = expectedBox(stage, *engine::G::camera());
        zestrel::test::Box got = zestrel::test::boundsOfNot(*image, kBlack);
        EXPECT_NEAR(got.x0, want.x0, 2);
        EXPECT_NEAR(got.y0, want.y0, 2);
        EXPECT_NEAR(got.x1, want.x1, 2);
        EXPECT_NEAR(got.y1, want.y1, 2);
    }
}

} // namespace
