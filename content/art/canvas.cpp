/*
 * Paints shapes and copies pictures into a row-by-row buffer of four bytes per pixel, all on the
 * CPU. The shape methods work out which pixels are covered and pass them to blend, so translucent
 * colours mix with what is already there, while fill and verticalGradient overwrite. Several
 * shapes reduce to simpler ones: strokeRect to fillRect, line and arrow to fillPolygon, draw to
 * drawRegion. get, set and blend check the bounds, so shapes and copies may hang over the edges. A
 * pixel is either in or out, with no edge smoothing.
 */
#include "art/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Rounds to nearest and then clamps, so 127.5 gives 128 and 306 gives 255. A plain cast would cut
// off the fraction and could not hold values above 255.
std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

} // namespace

Rgba Rgba::scaled(double f) const {
    return {clampByte(r * f), clampByte(g * f), clampByte(b * f), a};
}

Rgba Rgba::fromHsv(double hueDegrees, double s, double v) {
    // The double fmod brings negative hues into range: -30 becomes 330, so h is 5.5, the sector 5
    // and f 0.5. With s = v = 1 that gives red 1, green 0 and blue 0.5, stored as 255, 0, 128.
    double h = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    int sector = static_cast<int>(h);
    double f = h - sector;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double rr = v, gg = t, bb = p;
    switch (sector) {
    case 1:
        rr = q, gg = v, bb = p;
        break;
    case 2:
        rr = p, gg = v, bb = t;
        break;
    case 3:
        rr = p, gg = q, bb = v;
        break;
    case 4:
        rr = t, gg = p, bb = v;
        break;
    case 5:
        rr = v, gg = p, bb = q;
        break;
    // Sector 0 keeps the starting values v, t, p.
    default:
        break;
    }
    return {clampByte(rr * 255), clampByte(gg * 255), clampByte(bb * 255), 255};
}

// Sizes below 1 are raised to 1, so a canvas built here has at least one pixel. px_ can be sized
// from w_ and h_ because the class declares them before it.
Canvas::Canvas(int width, int height, Rgba fill)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<std::size_t>(w_) * h_ * 4) {
    this->fill(fill);
}

Rgba Canvas::get(int x, int y) const {
    // Outside reads as fully transparent, which blend ignores; drawRegion and drawScaled rely on
    // this when the source region overhangs.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) {
        return;
    }
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c) {
    if (c.a == 0 || x < 0 || y < 0 || x >= w_ || y >= h_) {
        return;
    }
    if (c.a == 255) {
        set(x, y, c);
        return;
    }
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    // Integer source-over keeps the output exact from run to run.
    int sa = c.a, da = p[3];
    // The mixed colour is divided by the result alpha because the buffer holds straight, not
    // premultiplied, colour. White at alpha 128 over opaque black gives outA 128 + 255 * 127 / 255
    // = 255 and channels 255 * 128 / 255 = 128. Over an empty pixel da is 0 and the source colour
    // comes through unchanged.
    int outA = sa + da * (255 - sa) / 255;
    if (outA == 0) {
        return;
    }
    auto mix = [&](int s, int d) {
        return static_cast<std::uint8_t>((s * sa + d * da * (255 - sa) / 255) / outA);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(outA);
}

void Canvas::fill(Rgba c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r, px_[i + 1] = c.g, px_[i + 2] = c.b, px_[i + 3] = c.a;
    }
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    // Clipped before looping, so a huge rectangle costs only its visible part. A zero or negative
    // w or h leaves the range empty.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, w_), y1 = std::min(y + h, h_);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            blend(xx, yy, c);
        }
    }
}

void Canvas::strokeRect(int x, int y, int w, int h, int t, Rgba c) {
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    // The side bars stop short of the top and bottom bars, so a translucent colour is not blended
    // twice in the corners. For a 10 x 10 box with t = 2 the bars take rows 0-1 and 8-9, the sides
    // rows 2-7.
    fillRect(x, y + t, t, h - 2 * t, c);
    fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, Rgba c) {
    // Capped at half the shorter side so that opposite corners don't overlap. dx and dy stay 0
    // outside the corner bands, so only corner pixels can fail the distance test: with radius 4
    // the outermost one has dx = dy = 4, and 32 > 16 leaves it out.
    radius = std::min({radius, w / 2, h / 2});
    for (int yy = std::max(y, 0); yy < std::min(y + h, h_); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, w_); ++xx) {
            int dx = 0, dy = 0;
            if (xx < x + radius) {
                dx = x + radius - xx;
            } else if (xx >= x + w - radius) {
                dx = xx - (x + w - radius - 1);
            }
            if (yy < y + radius) {
                dy = y + radius - yy;
            } else if (yy >= y + h - radius) {
                dy = yy - (y + h - radius - 1);
            }
            if (dx * dx + dy * dy <= radius * radius) {
                blend(xx, yy, c);
            }
        }
    }
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgba c) {
    int x0 = static_cast<int>(std::floor(cx - radius)),
        x1 = static_cast<int>(std::ceil(cx + radius));
    int y0 = static_cast<int>(std::floor(cy - radius)),
        y1 = static_cast<int>(std::ceil(cy + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) {
                blend(x, y, c);
            }
        }
    }
}

void Canvas::strokeCircle(double cx, double cy, double radius, double thickness, Rgba c) {
    // The ring straddles the radius, half its thickness outside and half inside.
    double outer = radius + thickness / 2, inner = radius - thickness / 2;
    int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
    int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner) {
                blend(x, y, c);
            }
        }
    }
}

void Canvas::fillPolygon(const std::vector<std::pair<double, double>>& pts, Rgba c) {
    if (pts.size() < 3) {
        return;
    }
    double minY = pts[0].second, maxY = pts[0].second;
    for (const auto& p : pts) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    std::vector<double> xs;
    for (int y = std::max(0, static_cast<int>(std::floor(minY)));
         y <= std::min(h_ - 1, static_cast<int>(std::ceil(maxY))); ++y) {
        double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            // One end counts as on the line and the other must be strictly past it, so a corner
            // shared by two edges is not counted twice and the crossings pair up. Horizontal edges
            // fail both tests, which also keeps the division below from dividing by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                xs.push_back(a.first +
                             (sy - a.second) / (b.second - a.second) * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Covers pixels whose centres lie from the left crossing up to, but not including, the
            // right one. Crossings at 2.3 and 5.6 paint pixels 2 to 5, and two shapes sharing an
            // edge neither gap nor overlap.
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x < static_cast<int>(std::ceil(xs[i + 1] - 0.5)); ++x) {
                blend(x, y, c);
            }
        }
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double t, Rgba c) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::sqrt(dx * dx + dy * dy);
    // Without a direction the division by len would fail, so a dot stands in for the line.
    if (len < 1e-9) {
        fillCircle(x0, y0, t / 2, c);
        return;
    }
    // Half the thickness, at right angles to the line. The quad built from it ends flat at both
    // points, so callers that join lines must cover the corners themselves.
    double nx = -dy / len * t / 2, ny = dx / len * t / 2;
    fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}},
                c);
}

void Canvas::arrow(double cx, double cy, double size, double degrees, Rgba c) {
    // Shape pointing right, then turned.
    const std::vector<std::pair<double, double>> shape = {
        {0.5, 0.0}, {0.0, -0.45}, {0.0, -0.2}, {-0.5, -0.2}, {-0.5, 0.2}, {0.0, 0.2}, {0.0, 0.45}};
    double rad = degrees * 3.14159265358979323846 / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    std::vector<std::pair<double, double>> pts;
    for (const auto& [x, y] : shape) {
        // y grows downwards, so this rotation turns clockwise on screen as the degrees rise.
        pts.emplace_back(cx + (x * cs - y * sn) * size, cy + (x * sn + y * cs) * size);
    }
    fillPolygon(pts, c);
}

void Canvas::verticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < h_; ++y) {
        // Dividing by h_ - 1 makes the last row exactly the bottom colour; a single row takes the
        // top one.
        double t = h_ > 1 ? static_cast<double>(y) / (h_ - 1) : 0;
        Rgba c{clampByte(top.r + (bottom.r - top.r) * t), clampByte(top.g + (bottom.g - top.g) * t),
               clampByte(top.b + (bottom.b - top.b) * t),
               clampByte(top.a + (bottom.a - top.a) * t)};
        for (int x = 0; x < w_; ++x) {
            set(x, y, c);
        }
    }
}

void Canvas::draw(const Canvas& src, int dx, int dy) {
    drawRegion(src, 0, 0, src.w_, src.h_, dx, dy);
}

void Canvas::drawRegion(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy) {
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            blend(dx + x, dy + y, src.get(sx + x, sy + y));
        }
    }
}

void Canvas::drawScaled(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                        int dh) {
    if (dw <= 0 || dh <= 0) {
        return;
    }
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            // Multiplies before dividing to keep the integer precision: stretching 2 pixels to 5
            // reads source columns 0, 0, 0, 1, 1.
            blend(dx + x, dy + y, src.get(sx + x * sw / dw, sy + y * sh / dh));
        }
    }
}

} // namespace content
