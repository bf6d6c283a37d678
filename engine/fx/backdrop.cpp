/*
 * Covers each camera's view with copies of one sprite quad. For every visible camera, drawing
 * builds the quad of tile 0, takes its bounding box, brings the view into the same world space and
 * works out which tile numbers overlap it on each axis. The copies differ from tile 0 only in
 * their translation.
 */
#include "engine/fx/backdrop.hpp"

#include "engine/scene/camera.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr long kMaxTiles = 20000;

struct Span {
    long first = 0, last = 0;
};

// Tile numbers whose [start + i·step, … + size) meets [view0, view1).
Span tilesOver(double start, double size, double step, double view0, double view1) {
    // Tiles that merely touch a view edge are left out. With start 0, size and step 10 and a view
    // of 0 to 25, first is floor(-1) + 1 = 0 and last is ceil(2.5) - 1 = 2.
    return {long(std::floor((view0 - start - size) / step)) + 1,
            long(std::ceil((view1 - start) / step)) - 1};
}

} // namespace

Backdrop::Backdrop(const ImageSource& graphic, double scrollX, double scrollY, bool repeatX,
                   bool repeatY, int spacingX, int spacingY)
    : repeatX(repeatX), repeatY(repeatY), spacingX(spacingX), spacingY(spacingY) {
    scrollFactor = {scrollX, scrollY};
    if (auto g = graphic.resolve()) {
        loadGraphic(g);
    }
}

void Backdrop::draw() {
    lastTiles_ = 0;
    if (!frame() || alpha() <= 0) {
        return;
    }
    // buildQuad sees the sprite's own angle, so it is zeroed for the loop and restored after it.
    // An early return between the two would lose the caller's angle.
    const double keptAngle = angle;
    if (!rotateTiles) {
        angle = 0;
    }
    for (const auto& camera : drawCameras()) {
        if (!camera || !camera->exists || !camera->visible) {
            continue;
        }
        Quad base;
        if (!buildQuad(*camera, base)) {
            continue;
        }
        // The first tile's box and the view, both in world units after the scroll.
        const Rect& src = base.source;
        // All four corners are needed because the matrix may turn or flip the tile, so corner 0
        // need not be the top left one.
        Point c[4] = {base.matrix.apply(0, 0), base.matrix.apply(src.width, 0),
                      base.matrix.apply(src.width, src.height), base.matrix.apply(0, src.height)};
        double bx0 = c[0].x, bx1 = c[0].x, by0 = c[0].y, by1 = c[0].y;
        for (const Point& p : c) {
            bx0 = std::min(bx0, p.x);
            bx1 = std::max(bx1, p.x);
            by0 = std::min(by0, p.y);
            by1 = std::max(by1, p.y);
        }
        Matrix toWorld = camera->viewMatrix().inverted();
        double imageW = camera->width * camera->pixelScale();
        double imageH = camera->height * camera->pixelScale();
        Point v0 = toWorld.apply(0, 0), v1 = toWorld.apply(imageW, imageH);
        double vx0 = std::min(v0.x, v1.x), vx1 = std::max(v0.x, v1.x);
        double vy0 = std::min(v0.y, v1.y), vy1 = std::max(v0.y, v1.y);

        // The absolute scale keeps the step positive for mirrored sprites: scale -2, width 50 and
        // spacing 4 give 104.
        const double stepX = std::abs(scale.x) * frameWidth + spacingX;
        const double stepY = std::abs(scale.y) * frameHeight + spacingY;
        Span xs, ys;
        // Negative spacing can shrink the step to nothing. The span then stays at 0..0, a single
        // tile, as on an axis that does not repeat, and the division by the step is avoided.
        if (repeatX && stepX >= 1e-3) {
            xs = tilesOver(bx0, bx1 - bx0, stepX, vx0, vx1);
        }
        if (repeatY && stepY >= 1e-3) {
            ys = tilesOver(by0, by1 - by0, stepY, vy0, vy1);
        }
        // Happens when the view lies wholly in a gap: size 10, step 100 and a view of 20 to 90
        // give first 1 and last 0.
        if (xs.last < xs.first || ys.last < ys.first) {
            continue;
        }
        if ((xs.last - xs.first + 1) * (ys.last - ys.first + 1) > kMaxTiles) {
            warnOnce("backdrop-tiles", "backdrop: tiles too small for the view; drawing fewer");
            // At most 141 tiles remain on an axis, and 141 × 141 = 19881 stays under the limit. An
            // axis that was already shorter keeps its count.
            xs.last = std::min(xs.last, xs.first + 140);
            ys.last = std::min(ys.last, ys.first + 140);
        }
        for (long j = ys.first; j <= ys.last; ++j) {
            for (long i = xs.first; i <= xs.last; ++i) {
                Quad q = base;
                q.matrix.tx += double(i) * (repeatX ? stepX : 0);
                q.matrix.ty += double(j) * (repeatY ? stepY : 0);
                camera->drawQuad(q, frames());
                ++lastTiles_;
            }
        }
        if (shader) {
            camera->retain(shader);
        }
    }
    angle = keptAngle;
}

} // namespace engine
