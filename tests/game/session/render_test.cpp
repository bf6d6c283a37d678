// The session's first frame after the countdown, drawn by the real GL renderer: stage,
// characters, receptors, the first notes and the HUD over them.
#include "engine/fx/bar.hpp"
#include "engine/gfx/gl_renderer.hpp"
#include "engine/gfx/image.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/game.hpp"
#include "session_fixture.hpp"
#include "tests/support/offscreen_gl.hpp"

#include <filesystem>

using namespace session_test;

namespace {

// Share of sampled pixels that differ from `colour`.
double shareNot(const engine::Image& image, uint32_t colour, int x0, int y0, int x1, int y1) {
    size_t differ = 0, samples = 0;
    for (int y = y0; y < y1; y += 4) {
        for (int x = x0; x < x1; x += 4) {
            ++samples;
            differ += image.getPixel32(x, y) != colour;
        }
    }
    return samples ? double(differ) / double(samples) : 0;
}

} // namespace

TEST_F(SessionTest, FirstFrameAfterTheCountdownShowsPlayfieldAndHud) {
    zestrel::test::OffscreenGL gl{1280, 720};
    ZESTREL_REQUIRE_GL(gl);
    save().set("songPosition", true);
    chooseSong("warmup");
    const auto state = start();
    game->game().setRenderer(&gl.renderer());
    ASSERT_TRUE(stepUntil([&] { return state->songStarted; }));
    game->step(1.0 / 60);

    const auto frame = gl.renderer().readPixels(nullptr);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 1280);
    const std::string out = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/session_first_frame.png";
    std::filesystem::create_directories(ZESTREL_TEST_OUTPUT_DIR);
    EXPECT_TRUE(frame->savePNG(out)) << out;

    // The stage fills the world; the receptor rows and the health bar are drawn over it.
    EXPECT_GT(shareNot(*frame, 0xFF000000, 0, 0, 1280, 720), 0.8);
    const uint32_t backdrop = frame->getPixel32(640, 140);
    EXPECT_GT(shareNot(*frame, backdrop, 740, 50, 1188, 162), 0.2);
    EXPECT_GT(shareNot(*frame, backdrop, 100, 50, 548, 162), 0.2);
    const auto& bar = *state->healthBar;
    EXPECT_GT(shareNot(*frame, backdrop, int(bar.x), int(bar.y), int(bar.x + bar.width),
                       int(bar.y + bar.height)),
              0.5);
}
