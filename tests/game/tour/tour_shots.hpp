#pragma once

// Pictures of the game's screens on the generated demo pack, drawn by the real GL renderer on
// the offscreen driver into the test output folder ("tour/<name>.png"), to look at after a
// change of the pack. Frames before a picture are run on the recording renderer, which is
// faster; the last few go through GL.
#include "engine/gfx/image.hpp"
#include "engine/scene/game.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/image_compare.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tour {

// Share of sampled pixels that differ from the picture's most common corner colour: a screen
// that drew nothing, or one flat colour, has none.
inline double busyShare(const engine::Image& image) {
    const uint32_t corner = image.getPixel32(2, 2);
    size_t samples = 0, differ = 0;
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            ++samples;
            const uint32_t p = image.getPixel32(x, y);
            int d = 0;
            for (int shift : {0, 8, 16}) {
                d = std::max(d, std::abs(int((p >> shift) & 0xFF) - int((corner >> shift) & 0xFF)));
            }
            differ += d > 12;
        }
    }
    return samples ? double(differ) / double(samples) : 0;
}

class Camera {
public:
    Camera() : gl_(1280, 720) {}
    bool available() const { return gl_.available(); }
    const std::string& reason() const { return gl_.reason(); }

    // Draws a few frames through GL and saves the last one; returns it.
    std::shared_ptr<engine::Image> shoot(zestrel::test::HeadlessGame& game, const std::string& name,
                                         int frames = 3) {
        game.game().setRenderer(&gl_.renderer());
        for (int i = 0; i < frames; ++i) {
            game.step(1.0 / 60);
        }
        auto image = gl_.renderer().readPixels(nullptr);
        game.game().setRenderer(game.game().nullRenderer());
        EXPECT_TRUE(image) << name;
        if (image) {
            std::filesystem::create_directories(std::string(ZESTREL_TEST_OUTPUT_DIR) + "/tour");
            ZESTREL_SAVE_OUTPUT(*image, "tour/" + name + ".png");
            EXPECT_GT(busyShare(*image), 0.05) << name << " is nearly one flat colour";
        }
        return image;
    }

private:
    zestrel::test::OffscreenGL gl_;
};

} // namespace tour
