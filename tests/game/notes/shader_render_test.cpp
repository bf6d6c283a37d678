// The wave shader in every mode and the chromatic filter on a camera, drawn by real GL and
// compared with the same formulas worked out on the CPU.
#include "game/actors/Lehandeler.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "gl_scene.hpp"

#include "engine/gfx/bitmap_filter.hpp"
#include "tests/support/image_compare.hpp"

#include <cmath>

namespace {

using zestrel::test::pixelNear;

// Draws known pictures through real shaders, reads the frame back and compares it with positions
// worked out on the CPU. For the wave, each texel carries its own coordinates as a colour, so a
// drawn pixel tells which texel the shader looked up. For the chromatic filter, a white bar shows
// how far each colour channel moved. The size of 128 lets the largest coordinate code, 2 × 127 + 1
// = 255, still fit in one byte.
constexpr int kSize = 128;

// Each texel names itself: red = 2x + 1, green = 2y + 1; blue draws a grid for the eye.
std::shared_ptr<engine::BitmapData> coordinateTexture() {
    auto bitmap = std::make_shared<engine::BitmapData>(kSize, kSize, true, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t grid = x % 16 == 0 || y % 16 == 0 ? 0xFFu : 0x30u;
            bitmap->setPixel32(
                x, y, 0xFF000000u | uint32_t(2 * x + 1) << 16 | uint32_t(2 * y + 1) << 8 | grid);
        }
    }
    return bitmap;
}

struct Wave {
    int mode;
    double frequency, speed, time, amplitude;
};

// The displaced lookup of the wave shader, in texture coordinates.
std::pair<double, double> displaced(const Wave& w, double u, double v) {
    double phase = w.time * w.speed;
    double x = 0, y = 0;
    // Modes 0 and 1 bend one coordinate by the other, while 2 and 3 bend a coordinate by itself.
    // Mode 4 reads both before either is changed, because x and y are only added on return.
    switch (w.mode) {
    case 0:
        u += std::sin(v * w.frequency + phase) * w.amplitude;
        break;
    case 1:
        v += std::sin(u * w.frequency + phase) * w.amplitude;
        break;
    case 2:
        x = std::sin(u * w.frequency + phase) * w.amplitude;
        break;
    case 3:
        y = std::sin(v * w.frequency + phase) * w.amplitude;
        break;
    case 4:
        y = std::sin(v * w.frequency + 10.0 * u + phase) * w.amplitude;
        x = std::sin(u * w.frequency + 5.0 * v + phase) * w.amplitude;
        break;
    // Any other mode, such as -1, leaves the lookup where it was. The undistorted comparison
    // relies on this.
    default:
        break;
    }
    return {u + x, v + y};
}

int texel(double t) {
    // Clamping after the floor repeats the edge texel: a coordinate of 1.02 gives 130 and becomes
    // 127, and a negative one becomes 0.
    return std::clamp(int(std::floor(t * kSize)), 0, kSize - 1);
}

struct Comparison {
    int off = 0;   // more than one texel away from the CPU's answer
    int moved = 0; // showing another texel than its own
};

// Compares the drawn image with the CPU's lookups (nearest sampling, clamped edges).
Comparison compare(const engine::Image& image, const Wave& wave) {
    Comparison c;
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            // A fragment is shaded at its centre, hence the half pixel.
            auto [u, v] = displaced(wave, (px + 0.5) / kSize, (py + 0.5) / kSize);
            uint32_t got = image.getPixel32(px, py);
            // Halving undoes the colour code, since 2x + 1 divided by 2 rounds down to x: a red of
            // 21 is texel 10.
            int gx = int((got >> 16) & 0xFF) / 2, gy = int((got >> 8) & 0xFF) / 2;
            // One texel of slack is allowed, because a lookup close to a texel border may fall on
            // either side through rounding on the GPU.
            if (std::abs(gx - texel(u)) > 1 || std::abs(gy - texel(v)) > 1) {
                ++c.off;
            }
            if (gx != px || gy != py) {
                ++c.moved;
            }
        }
    }
    return c;
}

class WaveRender : public notes_test::GLScene {
protected:
    // Scene and texture have the same size, so without a wave each screen pixel shows exactly its
    // own texel.
    WaveRender() : GLScene(kSize, kSize) {}

    void SetUp() override {
        GLScene::SetUp();
        // A skip in the base method only leaves that method, so this one has to return by itself
        // before it uses the scene.
        if (IsSkipped()) {
            return;
        }
        sprite = add(std::make_shared<engine::Sprite>(0, 0));
        sprite->loadGraphic(coordinateTexture());
        sprite->shader = effect.shader;
    }
    void apply(const Wave& w) {
        effect.set_effectType(w.mode < 0 ? std::nullopt
                                         : std::optional(static_cast<WiggleEffectType>(w.mode)));
        effect.set_waveFrequency(w.frequency);
        effect.set_waveSpeed(w.speed);
        effect.set_waveAmplitude(w.amplitude);
        // The effect adds elapsed time to this value, so it is reset first. The single update then
        // makes the shader's time exactly the wave's time, even when one test applies several
        // waves.
        effect.shader->data().param("uTime").value = {0.0};
        effect.update(w.time);
    }

    WiggleEffect effect;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(WaveRender, EveryModeBendsTheLookupAsTheFormulaSays) {
    const char* names[] = {"dreamy", "wavy", "heat_horizontal", "heat_vertical", "flag"};
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(names[mode]);
        // An amplitude of 0.08 is about 10 texels of 128, far more than the slack of one in the
        // comparison.
        Wave wave{mode, 12.0, 1.5, 0.7, 0.08};
        apply(wave);
        auto image = frame();
        ZESTREL_SAVE_OUTPUT(*image, std::string("wave_") + names[mode] + ".png");
        Comparison c = compare(*image, wave);
        EXPECT_EQ(c.off, 0);
        // At least a quarter of the pixels must show a foreign texel, so a wave too weak to test
        // anything does not pass.
        EXPECT_GT(c.moved, kSize * kSize / 4) << "the wave hardly moved anything";
    }
}

TEST_F(WaveRender, NoModeOrNoAmplitudeDrawsUndistorted) {
    const std::vector<Wave> flat = {
        {-1, 12.0, 1.5, 0.7, 0.2}, // no mode: the shader receives -1
        {0, 12.0, 1.5, 0.7, 0.0},
        {4, 30.0, 9.0, 123.0, 0.0},
    };
    for (const Wave& wave : flat) {
        SCOPED_TRACE(wave.mode);
        apply(wave);
        // The reference is the wave without a mode, so a pixel counts as moved as soon as it shows
        // a texel other than its own.
        Comparison c = compare(*frame(), {-1, 0, 0, 0, 0});
        EXPECT_EQ(c.moved, 0);
    }
}

TEST_F(WaveRender, ZeroSpeedStandsStillAtPhaseZero) {
    Wave still{1, 12.0, 0.0, 0.0, 0.08};
    apply(still);
    auto atZero = frame();
    // The phase is time times speed, so with zero speed it is 0 after 5000 s as well, and the two
    // images must match exactly.
    still.time = 5000;
    apply(still);
    auto later = frame();
    EXPECT_EQ(zestrel::test::countDifferentPixels(*atZero, *later, 0), 0);
}

TEST_F(WaveRender, SpriteAlphaAndTintDoNotApply) {
    // Zero amplitude keeps texel 10, 20 in place. Its colour is 2 × 10 + 1 = 0x15 red and 2 × 20 +
    // 1 = 0x29 green, with blue 0x30 as it lies off the grid lines.
    apply({0, 12.0, 1.5, 0.7, 0.0});
    sprite->setAlpha(0.5);
    sprite->setColor(0x00FF00);
    auto image = frame();
    // The texel as stored: full red and blue, not halved or tinted away.
    EXPECT_TRUE(pixelNear(*image, 10, 20, 0xFF152930, 1));
}

class ChromeRender : public notes_test::GLScene {
protected:
    ChromeRender() : GLScene(64, 16) {}

    void SetUp() override {
        GLScene::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The offset is static and outlives a test, so it is set to zero here and again in
        // TearDown.
        Lehandeler::setChrome(0);
        // The bar covers columns 24 to 39, leaving room on both sides for the channels to move
        // without reaching the edge.
        auto bar = add(std::make_shared<engine::Sprite>(24, 0));
        bar->makeGraphic(16, 16, 0xFFFFFFFF, true);
        engine::G::camera()->setFilters(engine::makeFilterList({Lehandeler::coolcromaeffect()}));
    }
    void TearDown() override {
        Lehandeler::setChrome(0);
        GLScene::TearDown();
    }

    // Where a channel is lit along row 8.
    static std::pair<int, int> litSpan(const engine::Image& image, int shift) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (((image.getPixel32(x, 8) >> shift) & 0xFF) > 127) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // The end is one past the last lit column, so the difference is the width. A channel that
        // is nowhere lit gives -1, 0.
        return {first, last + 1};
    }
};

TEST_F(ChromeRender, RedMovesRightBlueMovesLeftGreenStays) {
    auto plain = frame();
    EXPECT_EQ(litSpan(*plain, 16), std::make_pair(24, 40));

    // The offset is a fraction of the image width, so 4 / 64 moves red and blue by 4 px each.
    Lehandeler::setChrome(4.0 / 64);
    auto split = frame();
    ZESTREL_SAVE_OUTPUT(*split, "chrome_split.png");
    EXPECT_EQ(litSpan(*split, 16), std::make_pair(28, 44)); // red
    EXPECT_EQ(litSpan(*split, 8), std::make_pair(24, 40));  // green
    EXPECT_EQ(litSpan(*split, 0), std::make_pair(20, 36));  // blue
    // Column 22 is reached only by the shifted blue and column 42 only by the shifted red. At 32
    // all three channels overlap and give white again.
    EXPECT_TRUE(pixelNear(*split, 22, 8, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(*split, 32, 8, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(*split, 42, 8, 0xFFFF0000));

    // The opposite offset swaps the directions of red and blue.
    Lehandeler::setChrome(-4.0 / 64);
    auto swapped = frame();
    EXPECT_EQ(litSpan(*swapped, 16), std::make_pair(20, 36));
    EXPECT_EQ(litSpan(*swapped, 0), std::make_pair(28, 44));

    // The filter stays on the camera and must reproduce the first image exactly once the offset is
    // back at zero.
    Lehandeler::setChrome(0);
    EXPECT_EQ(zestrel::test::countDifferentPixels(*plain, *frame(), 0), 0);
}

TEST_F(ChromeRender, AlphaComesFromTheUnshiftedPixel) {
    // With a transparent background, alpha is non-zero only where the bar itself is.
    engine::G::camera()->bgColor = 0x00000000;
    Lehandeler::setChrome(4.0 / 64);
    auto image = frame();
    // Columns 22 and 42 lie in the shifted blue and red but outside the bar, so their alpha must
    // be 0. Columns 26 and 38 lie inside it.
    for (int x : {18, 22, 26, 38, 42, 46}) {
        uint32_t alpha = image->getPixel32(x, 8) >> 24;
        EXPECT_EQ(alpha, x >= 24 && x < 40 ? 255u : 0u) << "x " << x;
    }
}

TEST_F(ChromeRender, OneFilterOnTwoCamerasShowsTheSameOffsets) {
    auto hud = std::make_shared<engine::Camera>(0, 0, 64, 16);
    hud->bgColor = 0xFF000000;
    engine::G::cameras().add(hud);
    hud->setFilters(engine::makeFilterList({Lehandeler::coolcromaeffect()}));
    auto dot = std::make_shared<engine::Sprite>(8, 0);
    dot->makeGraphic(8, 16, 0xFFFFFFFF, true);
    dot->setCamera(hud);
    add(dot);
    // One static offset serves both filters. At 2 / 64 of the width the dot's red moves from 8 to
    // 10 and its blue to 6, and on the main camera the bar's red moves from 24 to 26.
    Lehandeler::setChrome(2.0 / 64);
    // The game is stepped once and both cameras are read from that same frame, so their images
    // belong to the same offset.
    game->step();
    auto hudImage = gl.renderer().readPixels(&hud->finalImage());
    EXPECT_EQ(litSpan(*hudImage, 16), std::make_pair(10, 18));
    EXPECT_EQ(litSpan(*hudImage, 0), std::make_pair(6, 14));
    auto main = gl.renderer().readPixels(&engine::G::camera()->finalImage());
    EXPECT_EQ(litSpan(*main, 16), std::make_pair(26, 42));
}

} // namespace
