#include "engine/scene/camera.hpp"

#include "engine/gfx/renderer.hpp"
#include "engine/scene/g.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Camera::Camera(double px, double py, int w, int h, double z)
    : x(px), y(py), width(w > 0 ? w : G::width()), height(h > 0 ? h : G::height()), zoom(z) {}

void Camera::update(double) {}

Matrix Camera::viewMatrix() const {
    double cx = width / 2.0, cy = height / 2.0;
    Matrix m{zoom, 0, 0, zoom, cx - cx * zoom, cy - cy * zoom};
    return m.scale(pixelScale_, pixelScale_);
}

void Camera::drawQuad(Quad quad, std::shared_ptr<const void> keepAlive) {
    quad.matrix = quad.matrix.then(viewMatrix());
    quad.camera = this;
    quads_.push_back(quad);
    retain(std::move(keepAlive));
}

void Camera::retain(std::shared_ptr<const void> object) {
    if (object && (keepAlive_.empty() || keepAlive_.back() != object)) {
        keepAlive_.push_back(std::move(object));
    }
}

void Camera::fill(Color argb) {
    if (argb.alpha() == 0) {
        return;
    }
    Quad q;
    q.texture = &whiteBitmap()->texture();
    q.source = {0, 0, 1, 1};
    // Already in image pixels: the whole view whatever the zoom.
    q.matrix = Matrix{width * pixelScale_, 0, 0, height * pixelScale_, 0, 0};
    q.color = ColorTransform::tint(argb);
    q.alpha = argb.alphaFloat();
    q.camera = this;
    q.frameName = "fill";
    quads_.push_back(q);
}

void Camera::clearDrawList() {
    quads_.clear();
    keepAlive_.clear();
}

void Camera::render(Renderer& r) {
    int limit = r.maxTextureSize();
    int w = std::clamp(int(std::ceil(width * pixelScale_)), 1, limit);
    int h = std::clamp(int(std::ceil(height * pixelScale_)), 1, limit);
    image_.resize(w, h);
    r.pushTarget(image_);
    r.clear(bgColor);
    for (const Quad& q : quads_) {
        r.drawQuad(q);
    }
    drawOverlays(r);
    r.popTarget();
    final_ = &image_;

    if (!filtersEnabled || !filters_ || filters_->empty()) {
        return;
    }
    int next = 0;
    for (const auto& filter : *filters_) {
        GraphicsShader* shader = filter ? filter->shader() : nullptr;
        if (!shader) {
            continue;
        }
        RenderTarget& out = filterImages_[next];
        out.resize(w, h);
        r.pushTarget(out);
        r.clear(Color::TRANSPARENT);
        r.drawTarget(*final_, Matrix{}, 1.0, shader, false);
        r.popTarget();
        final_ = &out;
        next = 1 - next;
    }
}

Matrix Camera::compositeMatrix() const {
    double cx = width / 2.0, cy = height / 2.0;
    Matrix m{1 / pixelScale_, 0, 0, 1 / pixelScale_, 0, 0};
    m.translate(-cx, -cy).rotate(angle).translate(cx + x + renderOffset.x, cy + y + renderOffset.y);
    return m;
}

} // namespace engine
