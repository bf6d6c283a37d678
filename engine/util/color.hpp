/*
 * Packs four 8-bit channels into one integer, with alpha in the top byte, then red, green and
 * blue. The factories and interpolate() all end in fromRGB(), which clamps each channel, and the
 * accessors shift the bytes back out. Conversion to and from uint32_t is implicit, so a literal
 * without an alpha byte, such as 0xFF0000, is fully transparent red.
 */
#pragma once

#include <cstdint>

namespace engine {

// A 32-bit ARGB colour value, convertible to and from its integer form.
struct Color {
    uint32_t argb = 0xFF000000u;

    constexpr Color() = default;
    constexpr Color(uint32_t value) : argb(value) {}
    constexpr operator uint32_t() const { return argb; }

    static constexpr Color fromRGB(int r, int g, int b, int a = 255) {
        // Clamping comes before the shifts because 256 would spill into the neighbouring channel.
        // The casts keep 255 << 24 out of signed overflow. Orange (255, 165, 0) packs to
        // 0xFFFFA500.
        return Color((uint32_t(clampByte(a)) << 24) | (uint32_t(clampByte(r)) << 16) |
                     (uint32_t(clampByte(g)) << 8) | uint32_t(clampByte(b)));
    }
    static constexpr Color fromRGBFloat(double r, double g, double b, double a = 1.0) {
        // Adding 0.5 makes the cast round to nearest for values from 0 up: 0.5 gives 128 and 1.0
        // gives 255. A value of 1.2 gives 306, which fromRGB() clamps.
        return fromRGB(int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5),
                       int(a * 255 + 0.5));
    }

    constexpr int alpha() const { return int((argb >> 24) & 0xFF); }
    constexpr int red() const { return int((argb >> 16) & 0xFF); }
    constexpr int green() const { return int((argb >> 8) & 0xFF); }
    constexpr int blue() const { return int(argb & 0xFF); }
    constexpr double alphaFloat() const { return alpha() / 255.0; }
    constexpr double redFloat() const { return red() / 255.0; }
    constexpr double greenFloat() const { return green() / 255.0; }
    constexpr double blueFloat() const { return blue() / 255.0; }
    // The colour without its alpha byte.
    constexpr uint32_t rgb() const { return argb & 0x00FFFFFFu; }

    // Per channel, truncated towards zero.
    static constexpr Color interpolate(Color from, Color to, double t) {
        // Going from 0 to 255 at t = 0.5 gives 127. A t outside 0 to 1 extrapolates and is then
        // clamped per channel.
        auto mix = [t](int a, int b) { return int(a + (b - a) * t); };
        return fromRGB(mix(from.red(), to.red()), mix(from.green(), to.green()),
                       mix(from.blue(), to.blue()), mix(from.alpha(), to.alpha()));
    }

    // Only declared here, since Color is still incomplete inside its own body; the inline
    // definitions below let every includer share one object.
    static const Color WHITE, BLACK, TRANSPARENT, RED, GREEN, BLUE, YELLOW, PURPLE, LIME, GRAY,
        CYAN, MAGENTA, PINK, ORANGE, BROWN;

private:
    static constexpr int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
};

inline constexpr Color Color::WHITE{0xFFFFFFFFu};
inline constexpr Color Color::BLACK{0xFF000000u};
inline constexpr Color Color::TRANSPARENT{0x00000000u};
inline constexpr Color Color::RED{0xFFFF0000u};
// As in CSS, green is the half-bright shade and lime the full one.
inline constexpr Color Color::GREEN{0xFF008000u};
inline constexpr Color Color::BLUE{0xFF0000FFu};
inline constexpr Color Color::YELLOW{0xFFFFFF00u};
inline constexpr Color Color::PURPLE{0xFF800080u};
inline constexpr Color Color::LIME{0xFF00FF00u};
inline constexpr Color Color::GRAY{0xFF808080u};
inline constexpr Color Color::CYAN{0xFF00FFFFu};
inline constexpr Color Color::MAGENTA{0xFFFF00FFu};
inline constexpr Color Color::PINK{0xFFFFC0CBu};
inline constexpr Color Color::ORANGE{0xFFFFA500u};
inline constexpr Color Color::BROWN{0xFF8B4513u};

} // namespace engine
