/*
 * Stands in for a drawing renderer by keeping books: each quad adds to the shaded-pixel and
 * draw-call counts and, while recording is on, leaves a DrawRecord. Pushed targets form a stack,
 * and clips_ runs one entry longer because its first entry belongs to the screen. beginFrame
 * resets all of this except the frame count, so results are to be read before the next frame
 * begins.
 */
#include "engine/gfx/null_renderer.hpp"

#include "engine/gfx/quad_area.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/texture.hpp"

#include <algorithm>

namespace engine {

void NullRenderer::beginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    draws_.clear();
    clears_.clear();
    targets_.clear();
    // Leaves just the screen's entry, which setClip and targetArea rely on when they call
    // clips_.back().
    clips_.assign(1, std::nullopt);
    haveLast_ = false;
    drawCalls_ = 0;
    pixelsShaded_ = 0;
}

void NullRenderer::endFrame() {
    frames_++;
}

void NullRenderer::pushTarget(RenderTarget& target) {
    // Only the pointer is kept, here and in the records, so the target must outlive their use.
    targets_.push_back(&target);
    clips_.emplace_back();
}

void NullRenderer::popTarget() {
    // An unmatched pop is ignored; popping clips_ anyway would remove the screen's entry.
    if (!targets_.empty()) {
        targets_.pop_back();
        clips_.pop_back();
    }
}

void NullRenderer::setClip(const std::optional<Rect>& clip) {
    clips_.back() = clip;
}

void NullRenderer::clear(Color argb) {
    clears_.emplace_back(targets_.empty() ? nullptr : targets_.back(), argb);
    pixelsShaded_ += targetArea().width * targetArea().height;
}

Rect NullRenderer::targetArea() const {
    Rect area{0, 0, double(width_), double(height_)};
    if (!targets_.empty()) {
        area = {0, 0, double(targets_.back()->width()), double(targets_.back()->height())};
    }
    if (const auto& clip = clips_.back()) {
        double x0 = std::max(area.x, clip->x), y0 = std::max(area.y, clip->y);
        double x1 = std::min(area.right(), clip->right());
        double y1 = std::min(area.bottom(), clip->bottom());
        // Clamped at zero, since a clip wholly outside would give two negative sides whose product
        // counts as positive area.
        area = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    return area;
}

void NullRenderer::drawQuad(const Quad& q) {
    const RenderTarget* target = targets_.empty() ? nullptr : targets_.back();
    if (q.texture && q.alpha > 0) {
        pixelsShaded_ += clippedArea(q, targetArea());
    }
    QuadBatcher::Key key{q.texture, q.shader, q.smoothing, q.blend};
    // Only the previous quad matters: textures A, A, B, A make three calls. The count is kept up
    // before the recording check, so it is the same with recording off.
    if (!haveLast_ || !(key == lastKey_) || target != lastTarget_) {
        drawCalls_++;
        lastKey_ = key;
        lastTarget_ = target;
        haveLast_ = true;
    }
    if (!recording_) {
        return;
    }
    DrawRecord r;
    r.camera = q.camera;
    r.target = target;
    r.textureKey = q.texture ? q.texture->key() : std::string();
    // Copied because the quad holds only a view, while the record lasts until the next beginFrame.
    r.frameName = std::string(q.frameName);
    r.frameIndex = q.frameIndex;
    double w = q.source.width, h = q.source.height;
    r.corners = {q.matrix.apply(0, 0), q.matrix.apply(w, 0), q.matrix.apply(w, h),
                 q.matrix.apply(0, h)};
    r.color = q.color;
    r.alpha = q.alpha;
    r.shader = q.shader;
    r.clip = q.clip;
    r.smoothing = q.smoothing;
    r.blend = q.blend;
    r.source = q.source;
    draws_.push_back(std::move(r));
}

std::vector<DrawRecord> NullRenderer::drawsOn(const void* camera) const {
    std::vector<DrawRecord> out;
    for (const auto& d : draws_) {
        if (d.camera == camera) {
            out.push_back(d);
        }
    }
    return out;
}

std::shared_ptr<Image> NullRenderer::readPixels(const RenderTarget* target) {
    if (target) {
        return std::make_shared<Image>(target->width(), target->height());
    }
    return std::make_shared<Image>(width_, height_);
}

} // namespace engine
