#pragma once

#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace notes_test {

// A headless game drawn by the real GL renderer on the offscreen driver.
class GLScene : public ::testing::Test {
protected:
    explicit GLScene(int width = 64, int height = 64) : gl(width, height), w(width), h(height) {}

    void SetUp() override {
        ZESTREL_REQUIRE_GL(gl);
        game = std::make_unique<zestrel::test::HeadlessGame>(
            [] { return std::make_shared<engine::State>(); }, w, h);
        game->game().setRenderer(&gl.renderer());
    }
    void TearDown() override { game.reset(); }

    template <typename S> std::shared_ptr<S> add(std::shared_ptr<S> sprite) {
        game->game().state()->add(sprite);
        return sprite;
    }
    // The main camera's finished image after one frame.
    std::shared_ptr<engine::Image> frame() {
        game->step();
        return gl.renderer().readPixels(&engine::G::camera()->finalImage());
    }

    zestrel::test::OffscreenGL gl;
    int w, h;
    std::unique_ptr<zestrel::test::HeadlessGame> game;
};

} // namespace notes_test
