/*
 * Turns images into frames, and frames into textured quads for the cameras. The loadGraphic
 * overloads end in one that wraps a graphic in a frame collection and installs it with setFrames.
 * draw then builds a quad for each visible camera and hands it over together with the frames and
 * shader it points into. Scale, hitbox, offset and origin are separate values: a new scale changes
 * the drawn size at once, but the hitbox follows when updateHitbox runs.
 */
#include "engine/scene/sprite.hpp"

#include "engine/assets/assets.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "engine/util/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Graphic> graphicFromAsset(const std::string& assetId, bool unique,
                                          const std::string& key) {
    const std::string& cacheKey = key.empty() ? assetId : key;
    if (!unique) {
        // A hit skips loading altogether; a unique request goes past the cache and makes its own
        // bitmap.
        if (auto cached = G::bitmap().get(cacheKey)) {
            return cached;
        }
    }
    // The asset layer logs missing and undecodable images.
    std::shared_ptr<BitmapData> bitmap;
    if (auto cached = Assets::cache().image(std::string(assetId))) {
        // Reads the asset cache's pixels; a write to the bitmap copies them first.
        bitmap = BitmapData::fromImage(std::move(cached));
    } else {
        // Keeps the file's bytes, so the pixels can go once the GPU has them.
        auto file = Assets::getImageFile(assetId);
        if (!file.image) {
            return nullptr;
        }
        bitmap = BitmapData::fromEncoded(std::move(file.bytes), std::move(*file.image));
        // The file decoded, so it can be read; the upload decodes it again a band at a time,
        // and the pixels need not wait for it (a screen loads many sheets before its first draw).
        if (bitmap->decodesInBands()) {
            bitmap->dropDecodedPixels();
        }
    }
    bitmap->setKey(cacheKey);
    return G::bitmap().add(std::move(bitmap), unique, cacheKey);
}

Sprite::Sprite(double x, double y) : Object(x, y) {}

Sprite::Sprite(double x, double y, std::shared_ptr<Graphic> graphic) : Object(x, y) {
    if (graphic) {
        loadGraphic(std::move(graphic));
    }
}

Sprite::Sprite(double x, double y, const std::string& assetId) : Object(x, y) {
    if (!assetId.empty()) {
        loadGraphic(assetId);
    }
}

void Sprite::setAlpha(double a) {
    // NaN fails every comparison and would pass through clamp, so it is turned into 0 first.
    alpha_ = std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0);
}

Sprite& Sprite::loadGraphic(std::shared_ptr<Graphic> graphic, bool animated, int frameW,
                            int frameH) {
    if (!graphic || !graphic->bitmap()) {
        logWarn("loadGraphic: no graphic; the sprite is unchanged");
        return *this;
    }
    // Without animated the whole bitmap is one frame, and frameW and frameH are ignored.
    auto frames = animated ? FrameCollection::grid(graphic, frameW, frameH)
                           : FrameCollection::single(graphic);
    Point keptOffset = offset;
    setFrames(frames);
    offset = keptOffset;
    return *this;
}

Sprite& Sprite::loadGraphic(const std::string& assetId, bool animated, int frameW, int frameH,
                            bool unique, const std::string& key) {
    auto graphic = graphicFromAsset(assetId, unique, key);
    if (!graphic) {
        return *this;
    }
    return loadGraphic(std::move(graphic), animated, frameW, frameH);
}

Sprite& Sprite::loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated, int frameW,
                            int frameH, bool unique, const std::string& key) {
    if (!bitmap) {
        logWarn("loadGraphic: no bitmap; the sprite is unchanged");
        return *this;
    }
    // Unless unique is set, a graphic already cached under the key is shown in place of this
    // bitmap.
    return loadGraphic(G::bitmap().add(std::move(bitmap), unique, key), animated, frameW, frameH);
}

Sprite& Sprite::loadGraphic(const Image& image, bool animated, int frameW, int frameH, bool unique,
                            const std::string& key) {
    return loadGraphic(std::make_shared<BitmapData>(image), animated, frameW, frameH, unique, key);
}

Sprite& Sprite::makeGraphic(int width, int height, Color argb, bool unique,
                            const std::string& key) {
    return loadGraphic(G::bitmap().solid(width, height, argb, unique, key));
}

void Sprite::setFrames(std::shared_ptr<FrameCollection> frames) {
    // Animations have to be added after the frames are set, since every load clears them here.
    animation_.destroyAnimations();
    frames_ = std::move(frames);
    // An index of -1 stands for no frame.
    frameIndex_ = frames_ && !frames_->empty() ? 0 : -1;
    frameChanged();
    if (const Frame* f = frame()) {
        // The hitbox takes the unscaled frame size; a scale set earlier counts again once
        // updateHitbox runs.
        width = f->sourceSize.x;
        height = f->sourceSize.y;
    }
    centerOrigin();
}

const Frame* Sprite::frame() const {
    return frames_ ? frames_->at(frameIndex_) : nullptr;
}

void Sprite::setFrameIndex(int index) {
    if (!frames_ || index < 0 || index >= frames_->size()) {
        return;
    }
    // The hitbox and origin stay as they are, so an animation with frames of different sizes does
    // not change what the sprite collides with.
    frameIndex_ = index;
    frameChanged();
}

void Sprite::frameChanged() {
    const Frame* f = frame();
    frameWidth = f ? f->sourceSize.x : 0;
    frameHeight = f ? f->sourceSize.y : 0;
}

std::shared_ptr<Graphic> Sprite::graphic() const {
    return frames_ ? frames_->parent() : nullptr;
}

std::shared_ptr<BitmapData> Sprite::pixels() const {
    auto g = graphic();
    return g ? g->bitmap() : nullptr;
}

void Sprite::setPixels(std::shared_ptr<BitmapData> bitmap) {
    loadGraphic(std::move(bitmap));
}

void Sprite::setGraphicSize(int w, int h) {
    if (w <= 0 && h <= 0) {
        return;
    }
    // A side that is 0 or less follows the other one, which keeps the proportions. For a 100 × 50
    // frame, a request of 200 × 0 gives sx = 2 and sy = 0; scale.x becomes 2 and scale.y copies
    // it.
    double sx = frameWidth != 0 ? w / frameWidth : 0;
    double sy = frameHeight != 0 ? h / frameHeight : 0;
    scale.x = w <= 0 ? sy : sx;
    scale.y = h <= 0 ? scale.x : sy;
}

void Sprite::updateHitbox() {
    // A negative scale mirrors the image, but the hitbox size must stay positive.
    width = std::abs(scale.x) * frameWidth;
    height = std::abs(scale.y) * frameHeight;
    // Scaling happens about the centre, so the image grows to both sides. A 100 wide frame at
    // scale 2 gets width 200 and offset -50, which moves the drawn left edge back to x.
    offset = {-0.5 * (width - frameWidth), -0.5 * (height - frameHeight)};
    centerOrigin();
}

void Sprite::centerOffsets(bool adjustPosition) {
    // Centres the hitbox in the frame: a 100 wide frame with a 40 wide hitbox gets offset 30. The
    // image is then drawn 30 further left, and adjustPosition adds 30 to x so that it stays where
    // it was.
    offset = {(frameWidth - width) * 0.5, (frameHeight - height) * 0.5};
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void Sprite::centerOrigin() {
    origin = {frameWidth * 0.5, frameHeight * 0.5};
}

Point Sprite::getGraphicMidpoint() const {
    return {x + frameWidth * 0.5, y + frameHeight * 0.5};
}

void Sprite::update(double elapsed) {
    Object::update(elapsed);
    updateAnimation(elapsed);
}

void Sprite::updateAnimation(double elapsed) {
    animation_.update(elapsed);
}

void Sprite::destroy() {
    Object::destroy();
    animation_.destroyAnimations();
    // Callbacks may hold the sprite's owners; let them go.
    animation_.callback = nullptr;
    animation_.finishCallback = nullptr;
    // Without frames draw returns at once, so a destroyed sprite that is still in a group shows
    // nothing.
    frames_.reset();
    frameIndex_ = -1;
    shader.reset();
    frameChanged();
}

bool Sprite::buildQuad(const Camera& camera, Quad& q) const {
    if (!frames_ || !buildFrameQuad(camera, *frames_, frameIndex_, clipRect, q)) {
        return false;
    }
    q.clip = clipRect;
    return true;
}

// Takes the frames, index and clip as arguments, so a quad can be built from other frames with
// this sprite's transform and colour. Returns false, with q untouched, when there is no such frame
// or bitmap, when alpha is 0, or when the clip leaves nothing.
bool Sprite::buildFrameQuad(const Camera& camera, const FrameCollection& frames, int index,
                            const std::optional<Rect>& clip, Quad& q) const {
    const Frame* f = frames.at(index);
    if (!f || alpha_ <= 0) {
        return false;
    }
    const auto& g = frames.parent();
    if (!g || !g->bitmap()) {
        return false;
    }
    // The drawn part of the frame in source-size coordinates.
    Rect content{f->offset.x, f->offset.y, f->drawnWidth(), f->drawnHeight()};
    if (clip) {
        using math::round;
        // Rounded to whole pixels, so the clip edges do not cut through a texel.
        Rect c{round(clip->x), round(clip->y), round(clip->width), round(clip->height)};
        double x0 = std::max(content.x, c.x), y0 = std::max(content.y, c.y);
        double x1 = std::min(content.right(), c.right());
        double y1 = std::min(content.bottom(), c.bottom());
        if (x1 <= x0 || y1 <= y0) {
            return false;
        }
        content = {x0, y0, x1 - x0, y1 - y0};
    }
    Matrix m;
    // Where the visible part starts inside the trimmed region. With a frame offset of 10 and a
    // clip from x = 30, content.x is 30 and rx is 20, so the source starts 20 pixels into the
    // region.
    double rx = content.x - f->offset.x, ry = content.y - f->offset.y;
    if (!f->rotated) {
        q.source = {f->region.x + rx, f->region.y + ry, content.width, content.height};
        m = Matrix{1, 0, 0, 1, content.x, content.y};
    } else {
        // The sheet holds the image turned clockwise; turn it back.
        double sheetW = f->region.width;
        // Frame rows run right to left across the sheet and frame columns run down it. A 30 × 80
        // frame is stored 80 × 30; its top 20 rows start at region.x + 80 - 20, and the source's
        // width and height are swapped.
        q.source = {f->region.x + sheetW - (ry + content.height), f->region.y + rx, content.height,
                    content.width};
        // Sheet x becomes upward and sheet y becomes rightward; adding q.source.width to y brings
        // the turned piece back down onto content.
        m = Matrix{0, -1, 1, 0, content.x, content.y + q.source.width};
    }
    // The sprite's flip and the animation's flip cancel when both are set. The mirror uses the
    // full source size, so trimmed margins change sides too: in a 100 wide frame, content from 10
    // to 40 lands at 60 to 90.
    if (flipX != animation_.flipX()) {
        m = m.then(Matrix{-1, 0, 0, 1, f->sourceSize.x, 0});
    }
    if (flipY != animation_.flipY()) {
        m = m.then(Matrix{1, 0, 0, -1, 0, f->sourceSize.y});
    }
    double px = x - offset.x - camera.scroll.x * scrollFactor.x;
    double py = y - offset.y - camera.scroll.y * scrollFactor.y;
    // The origin is moved to 0,0 before scaling and rotating and put back afterwards, so both act
    // about it. In another order a rotating sprite would swing around its corner.
    m.translate(-origin.x, -origin.y).scale(scale.x, scale.y).rotate(angle);
    m.translate(px + origin.x, py + origin.y);

    // q holds plain pointers to the texture and the shader, which is why draw also gives the
    // camera their owners.
    q.texture = &g->bitmap()->texture();
    q.matrix = m;
    ColorTransform ct = colorTransform;
    // The tint multiplies into the transform: a red of 0.5 with a multiplier of 0.5 gives 0.25.
    // The transform's other values pass unchanged, and the sprite's alpha travels separately in
    // q.alpha.
    ct.redMultiplier = color_.redFloat() * colorTransform.redMultiplier;
    ct.greenMultiplier = color_.greenFloat() * colorTransform.greenMultiplier;
    ct.blueMultiplier = color_.blueFloat() * colorTransform.blueMultiplier;
    q.color = ct;
    q.alpha = alpha_;
    q.smoothing = antialiasing;
    q.shader = shader.get();
    q.blend = blend;
    q.frameName = f->name;
    q.frameIndex = index;
    q.clip = clip;
    return true;
}

void Sprite::draw() {
    if (!frame() || alpha_ <= 0) {
        return;
    }
    for (const auto& camera : drawCameras()) {
        if (!camera || !camera->exists || !camera->visible) {
            continue;
        }
        // Built anew for each camera, because the position depends on that camera's scroll.
        Quad q;
        if (buildQuad(*camera, q)) {
            camera->drawQuad(q, frames_);
            if (shader) {
                // The quad's shader pointer does not own it, so the camera gets a share in case
                // the sprite drops its shader before the quad is rendered.
                camera->retain(shader);
            }
        }
    }
}

} // namespace engine
