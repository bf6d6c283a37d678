#include "engine/scene/collision.hpp"

#include "engine/gfx/quad.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/sprite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::collision {

namespace {

// One sprite as drawn: the way back from view pixels into its frame, and what it covers.
struct Drawn {
    Matrix toFrame;
    Rect source; // texel rectangle of the shown frame part in the graphic
    const Image* image = nullptr;
    double alpha = 1;
    double left = 0, top = 0, right = 0, bottom = 0; // bounds in view pixels
};

bool prepare(const Sprite& sprite, const Camera& camera, Drawn& drawn) {
    Quad quad;
    if (!sprite.buildQuad(camera, quad)) {
        return false;
    }
    auto bitmap = sprite.pixels();
    if (!bitmap || bitmap->image().empty()) {
        return false;
    }
    const Matrix& m = quad.matrix;
    if (m.a * m.d - m.b * m.c == 0) {
        return false; // scaled to nothing
    }
    drawn.toFrame = m.inverted();
    drawn.source = quad.source;
    drawn.image = &bitmap->image();
    drawn.alpha = quad.alpha;
    const std::array<Point, 4> corners{m.apply(0, 0), m.apply(quad.source.width, 0),
                                       m.apply(0, quad.source.height),
                                       m.apply(quad.source.width, quad.source.height)};
    drawn.left = drawn.right = corners[0].x;
    drawn.top = drawn.bottom = corners[0].y;
    for (const Point& p : corners) {
        drawn.left = std::min(drawn.left, p.x);
        drawn.right = std::max(drawn.right, p.x);
        drawn.top = std::min(drawn.top, p.y);
        drawn.bottom = std::max(drawn.bottom, p.y);
    }
    return true;
}

// The drawn alpha (0–255) at a view point; −1 where the frame does not reach.
double alphaAt(const Drawn& drawn, double px, double py) {
    Point local = drawn.toFrame.apply(px, py);
    if (local.x < 0 || local.y < 0 || local.x >= drawn.source.width ||
        local.y >= drawn.source.height) {
        return -1;
    }
    int tx = int(std::floor(drawn.source.x + local.x));
    int ty = int(std::floor(drawn.source.y + local.y));
    const Image& image = *drawn.image;
    if (tx < 0 || ty < 0 || tx >= image.width() || ty >= image.height()) {
        return -1;
    }
    uint8_t texel = image.pixels()[(size_t(ty) * size_t(image.width()) + size_t(tx)) * 4 + 3];
    return texel * drawn.alpha;
}

const Camera& viewOf(const Camera* camera) {
    if (camera) {
        return *camera;
    }
    if (G::hasGame() && G::camera()) {
        return *G::camera();
    }
    static const Camera unmoved;
    return unmoved;
}

} // namespace

bool pixelPerfectCheck(const Sprite& a, const Sprite& b, int alphaTolerance, const Camera* camera) {
    const Camera& view = viewOf(camera);
    Drawn da, db;
    if (!prepare(a, view, da) || !prepare(b, view, db)) {
        return false;
    }
    // Pixels whose centres both sprites may cover. Compared before turning into pixel indices:
    // a sprite parked far off screen lies beyond the int range.
    const double left = std::max(da.left, db.left), right = std::min(da.right, db.right);
    const double top = std::max(da.top, db.top), bottom = std::min(da.bottom, db.bottom);
    if (!(right > left) || !(bottom > top)) {
        return false;
    }
    constexpr double kMost = 1e9;
    int x0 = int(std::floor(std::clamp(left, -kMost, kMost)));
    int x1 = int(std::ceil(std::clamp(right, -kMost, kMost)));
    int y0 = int(std::floor(std::clamp(top, -kMost, kMost)));
    int y1 = int(std::ceil(std::clamp(bottom, -kMost, kMost)));
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    const double tolerance = alphaTolerance;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            double cx = px + 0.5, cy = py + 0.5;
            if (alphaAt(da, cx, cy) >= tolerance && alphaAt(db, cx, cy) >= tolerance) {
                return true;
            }
        }
    }
    return false;
}

} // namespace engine::collision
