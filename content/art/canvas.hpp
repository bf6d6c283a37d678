#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Straight-alpha RGBA colour.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    Rgba scaled(double f) const; // brightness × f, alpha kept
    Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    static Rgba fromHsv(double hueDegrees, double s, double v);
};

// CPU picture the recipes draw into; saved as PNG.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& pixels() const { return px_; }
    std::vector<std::uint8_t>& pixels() { return px_; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    void blend(int x, int y, Rgba c); // source-over

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void strokeRect(int x, int y, int w, int h, int thickness, Rgba c);
    void fillRoundRect(int x, int y, int w, int h, int radius, Rgba c);
    void fillCircle(double cx, double cy, double radius, Rgba c);
    void strokeCircle(double cx, double cy, double radius, double thickness, Rgba c);
    // Convex or concave polygon, even-odd rule.
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba c);
    void line(double x0, double y0, double x1, double y1, double thickness, Rgba c);
    // Arrow centred on (cx, cy) pointing at `degrees` (0 = right, 90 = down).
    void arrow(double cx, double cy, double size, double degrees, Rgba c);
    void verticalGradient(Rgba top, Rgba bottom);
    // Copies a region of `src` to (dx, dy), blending.
    void draw(const Canvas& src, int dx, int dy);
    void drawRegion(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy);
    // Nearest-neighbour scaled copy of a region into the rectangle (dx, dy, dw, dh).
    void drawScaled(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                    int dh);

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

} // namespace content
