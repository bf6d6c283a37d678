/*
 * Records rectangles and line segments as a list of shapes and draws them through a cached
 * picture. Each shape copies the fill and line style in force when it is added, so later style
 * changes leave it alone. Changes to the list raise `version_`, and render rasterises again only
 * when that number differs from the one its picture was made from. The picture is made without the
 * caller's matrix or alpha, so moving or fading the drawing reuses it.
 */
#include "engine/fx/vector_graphics.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/renderer.hpp"

#include <algorithm>

namespace engine {

namespace {
double clampAlpha(double a) {
    // NaN needs its own case because std::clamp would pass it through, its comparisons all being
    // false.
    return std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0);
}
} // namespace

void VectorGraphics::clear() {
    shapes_.clear();
    line_.reset();
    fill_.reset();
    pen_ = {};
    // The version keeps counting up instead of restarting, so a picture made before the clear
    // cannot match a later drawing.
    changed();
}

void VectorGraphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    if (std::isnan(thickness)) {
        line_.reset();
        return;
    }
    line_ = Line{std::max(0.0, thickness), rgb & 0xFFFFFFu, clampAlpha(alpha)};
}

void VectorGraphics::beginFill(uint32_t rgb, double alpha) {
    fill_ = Fill{rgb & 0xFFFFFFu, clampAlpha(alpha)};
}

void VectorGraphics::endFill() {
    fill_.reset();
}

void VectorGraphics::drawRect(double x, double y, double width, double height) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) {
        return;
    }
    // A negative size is turned into the same area with a positive one: x 10 with width -4 becomes
    // x 6 with width 4. The pen then lands on the resulting top-left corner.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    shapes_.push_back(Shape{true, {x, y, width, height}, {}, {}, fill_, line_});
    pen_ = {x, y};
    changed();
}

void VectorGraphics::moveTo(double x, double y) {
    pen_ = {x, y};
}

void VectorGraphics::lineTo(double x, double y) {
    Point to{x, y};
    if (line_ && std::isfinite(x) && std::isfinite(y) && std::isfinite(pen_.x) &&
        std::isfinite(pen_.y)) {
        shapes_.push_back(Shape{false, {}, pen_, to, std::nullopt, line_});
        changed();
    }
    // The pen moves even when nothing was drawn. After a non-finite point, segments are skipped
    // until the pen is at a finite position again.
    pen_ = to;
}

std::optional<Rect> VectorGraphics::bounds() const {
    std::optional<Rect> box;
    for (const Shape& s : shapes_) {
        double half = s.line ? s.line->thickness / 2 : 0;
        Rect r = s.isRect ? s.rect
                          : Rect{std::min(s.from.x, s.to.x), std::min(s.from.y, s.to.y),
                                 std::abs(s.to.x - s.from.x), std::abs(s.to.y - s.from.y)};
        // A line from (5,2) to (1,2) with thickness 2 starts as the box 1,2 sized 4 by 0 and grows
        // to 0,1 sized 6 by 2.
        r = {r.x - half, r.y - half, r.width + 2 * half, r.height + 2 * half};
        if (!box) {
            box = r;
            continue;
        }
        double x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
        double x1 = std::max(box->right(), r.right()), y1 = std::max(box->bottom(), r.bottom());
        box = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

void VectorGraphics::render(Renderer& renderer, const Matrix& matrix, double alpha) {
    std::optional<Rect> box = bounds();
    if (!box || alpha <= 0) {
        return;
    }
    if (pictureVersion_ != version_ || !picture_) {
        // One pixel of margin: strokes sit on the edge pixels, half outside the bounds.
        int x0 = int(std::floor(box->x)) - 1, y0 = int(std::floor(box->y)) - 1;
        // A box from x 2.5 to 7.2 gives x0 = 1 and w = 8 + 1 - 1 = 8, which is pixels 1 to 8.
        int w = int(std::ceil(box->right())) + 1 - x0, h = int(std::ceil(box->bottom())) + 1 - y0;
        // A drawing beyond the texture limit is cut at the right and bottom, not scaled down.
        w = std::clamp(w, 1, renderer.maxTextureSize());
        h = std::clamp(h, 1, renderer.maxTextureSize());
        picture_ = std::make_shared<BitmapData>(w, h, true, 0);
        picture_->setKey("vector graphics");
        CpuCanvas canvas(picture_->editImage());
        rasterise(canvas, Matrix{1, 0, 0, 1, double(-x0), double(-y0)}, 1);
        pictureOrigin_ = {double(x0), double(y0)};
        pictureVersion_ = version_;
    }
    Quad q;
    q.texture = &picture_->texture();
    q.source = {0, 0, double(picture_->width()), double(picture_->height())};
    // Moves the picture from its own corner back to where the shapes lie, before the caller's
    // matrix applies.
    q.matrix = Matrix{1, 0, 0, 1, pictureOrigin_.x, pictureOrigin_.y}.then(matrix);
    q.alpha = alpha;
    q.frameName = "vector graphics";
    renderer.drawQuad(q);
}

} // namespace engine
