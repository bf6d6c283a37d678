/*
 * Runs a 2D camera: it follows a target, plays flash, fade and shake effects, collects the quads
 * drawn in a frame and puts them on a target. Quads enter quads_ through drawQuad or fill, already
 * in the camera's image pixels. pathOnto then chooses how the frame is shown, renderFor draws the
 * camera's own image if that path needs it, and composite places the result using the same path
 * and matrix. clearDrawList ends the frame by dropping the quads and the objects kept alive for
 * them.
 */
#include "engine/scene/camera.hpp"

#include "engine/gfx/quad_area.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/util/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A width or height of 0 or less takes the game's size. followLerp_ starts at its maximum, with
// which the view snaps to its target.
Camera::Camera(double px, double py, int w, int h, double z)
    : x(px), y(py), width(w > 0 ? w : G::width()), height(h > 0 ? h : G::height()), zoom(z),
      followLerp_(maxFollowLerp()) {}

// The lerp at which updateFollow snaps: 1.0 at 60 updates per second, 0.5 at 120. Without a game,
// or with a rate of 0 or less, 120 is assumed.
double Camera::maxFollowLerp() {
    int rate = G::hasGame() ? G::game().updateRate() : 120;
    return 60.0 / (rate > 0 ? rate : 120);
}

void Camera::setFollowLerp(double lerp) {
    // NaN is handled apart because clamp would let it through, and it would then spread into
    // scroll.
    followLerp_ = std::isnan(lerp) ? 0 : std::clamp(lerp, 0.0, maxFollowLerp());
}

void Camera::follow(std::shared_ptr<Object> newTarget, FollowStyle newStyle,
                    std::optional<double> lerp) {
    target = std::move(newTarget);
    style = newStyle;
    setFollowLerp(lerp ? *lerp : maxFollowLerp());
    if (style == FollowStyle::LOCKON) {
        double w = target ? target->width : 0;
        double h = target ? target->height : 0;
        // The deadzone has the target's size, so the target cannot move inside it. In a 1280x720
        // view a 100x200 target gets x 590 and y 260 - 50 = 210, a quarter of its height above the
        // centre. The size is taken once; a target that is resized later keeps this deadzone.
        deadzone = Rect{(width - w) / 2, (height - h) / 2 - h * 0.25, w, h};
    } else {
        deadzone.reset();
    }
}

void Camera::focusOn(Point point) {
    // Only scroll is set. While a target is followed, the next update moves the view towards
    // scrollTarget_ again.
    scroll = {point.x - width * 0.5, point.y - height * 0.5};
}

void Camera::update(double elapsed) {
    if (target) {
        updateFollow();
    }
    updateFlash(elapsed);
    updateFade(elapsed);
    updateShake(elapsed);
}

void Camera::updateFollow() {
    double tx = target->x + targetOffset.x;
    double ty = target->y + targetOffset.y;
    if (!deadzone) {
        Point mid = target->getMidpoint();
        scrollTarget_ = {mid.x + targetOffset.x - width * 0.5,
                         mid.y + targetOffset.y - height * 0.5};
    } else {
        // The target's box inside the deadzone: the scroll moves only as far as needed.
        const Rect& dz = *deadzone;
        // Each pair of lines bounds the scroll by the target's near and far edge. With a deadzone
        // from 590 to 690 and a 100 wide target at 700, a scroll of 0 becomes 700 + 100 - 690 =
        // 110. For a target larger than the deadzone the second line wins, so the right and bottom
        // edges are kept in.
        scrollTarget_.x = std::min(scrollTarget_.x, tx - dz.x);
        scrollTarget_.x = std::max(scrollTarget_.x, tx + target->width - dz.x - dz.width);
        scrollTarget_.y = std::min(scrollTarget_.y, ty - dz.y);
        scrollTarget_.y = std::max(scrollTarget_.y, ty + target->height - dz.y - dz.height);
    }
    double maxLerp = maxFollowLerp();
    if (followLerp_ >= maxLerp) {
        scroll = scrollTarget_;
    } else {
        // With a lerp of 0.1 and a maximum of 0.5, each update covers 0.2 of the distance that is
        // left.
        double share = followLerp_ / maxLerp; // followLerp × updateRate / 60
        scroll.x += (scrollTarget_.x - scroll.x) * share;
        scroll.y += (scrollTarget_.y - scroll.y) * share;
    }
}

void Camera::flash(Color color, double duration, std::function<void()> onComplete, bool force) {
    // A flash refused here is dropped along with its callback.
    if (!force && flash_.alpha > 0) {
        return;
    }
    // The lower limit on the duration keeps updateFlash from dividing by zero; such a flash ends
    // on the next ordinary update.
    flash_ = {color, duration > 0 ? duration : 0.000001, 1.0, std::move(onComplete)};
}

void Camera::updateFlash(double elapsed) {
    if (flash_.alpha <= 0) {
        return;
    }
    flash_.alpha -= elapsed / flash_.duration;
    if (flash_.alpha <= 0) {
        flash_.alpha = 0;
        // The callback is moved out and alpha is already 0, so it can start another flash without
        // force and without having its new state overwritten. updateFade and updateShake use the
        // same order.
        if (auto done = std::move(flash_.onComplete)) {
            flash_.onComplete = nullptr;
            done();
        }
    }
}

void Camera::fade(Color color, double duration, bool fadeIn, std::function<void()> onComplete,
                  bool force) {
    // `completed` tells whether a fade is running, not alpha: a finished fade out rests at alpha 1
    // and keeps covering the view, yet the next fade has to be accepted.
    if (!fade_.completed && !force) {
        return;
    }
    fade_.color = color;
    fade_.duration = duration > 0 ? duration : 0.000001;
    fade_.fadeIn = fadeIn;
    fade_.onComplete = std::move(onComplete);
    fade_.alpha = fadeIn ? 0.999999 : 0.000001;
    fade_.completed = false;
}

void Camera::updateFade(double elapsed) {
    if (fade_.completed) {
        return;
    }
    // Alpha falls for a fade in, which uncovers the view, and rises for a fade out. With a
    // duration of 0.5 and an elapsed time of 0.1, it changes by 0.2.
    fade_.alpha += (fade_.fadeIn ? -elapsed : elapsed) / fade_.duration;
    bool ended = fade_.fadeIn ? fade_.alpha <= 0 : fade_.alpha >= 1;
    if (!ended) {
        return;
    }
    fade_.alpha = fade_.fadeIn ? 0 : 1;
    fade_.completed = true;
    if (auto done = std::move(fade_.onComplete)) {
        fade_.onComplete = nullptr;
        done();
    }
}

void Camera::shake(double intensity, double duration, std::function<void()> onComplete, bool force,
                   Axes axes) {
    if (!force && shake_.duration > 0) {
        return;
    }
    shake_ = {intensity, duration, axes, std::move(onComplete)};
}

void Camera::updateShake(double elapsed) {
    if (shake_.duration <= 0) {
        return;
    }
    // The duration itself is the time left, so a value above 0 also marks a running shake.
    shake_.duration -= elapsed;
    if (shake_.duration <= 0) {
        renderOffset = {};
        if (auto done = std::move(shake_.onComplete)) {
            shake_.onComplete = nullptr;
            done();
        }
        return;
    }
    Random& random = G::fxRandom();
    if (int(shake_.axes) & int(Axes::X)) {
        // An intensity of 0.01 on a 1280 wide view at zoom 1 moves it by up to 12.8 pixels either
        // way, with a new value each update. Such offsets are rarely whole, so pathOnto usually
        // picks Path::Image during a shake.
        double range = shake_.intensity * width;
        renderOffset.x = random.real(-range, range) * zoom;
    }
    if (int(shake_.axes) & int(Axes::Y)) {
        double range = shake_.intensity * height;
        renderOffset.y = random.real(-range, range) * zoom;
    }
}

// Pending callbacks are dropped without being called. renderOffset is not part of shake_, so it
// needs its own reset or the view would stay displaced.
void Camera::stopFX() {
    flash_ = {};
    fade_ = {};
    shake_ = {};
    renderOffset = {};
}

Point Camera::screenToWorld(Point screen) const {
    double cx = width / 2.0, cy = height / 2.0;
    // A zoom of 0 cannot be inverted and is read as 1. For other zooms this undoes worldToScreen;
    // neither uses angle or renderOffset.
    double z = zoom != 0 ? zoom : 1;
    return {(screen.x - x - cx) / z + cx + scroll.x, (screen.y - y - cy) / z + cy + scroll.y};
}

Point Camera::worldToScreen(Point world) const {
    double cx = width / 2.0, cy = height / 2.0;
    return {(world.x - scroll.x - cx) * zoom + cx + x, (world.y - scroll.y - cy) * zoom + cy + y};
}

Matrix Camera::viewMatrix() const {
    double cx = width / 2.0, cy = height / 2.0;
    // Scales about the view's centre: at zoom 2 and width 1280 the offset is 640 - 1280 = -640, so
    // x 640 stays at 640. pixelScale_ then turns view units into image pixels. Scroll takes no
    // part.
    Matrix m{zoom, 0, 0, zoom, cx - cx * zoom, cy - cy * zoom};
    return m.scale(pixelScale_, pixelScale_);
}

void Camera::drawQuad(Quad quad, std::shared_ptr<const void> keepAlive) {
    quad.matrix = quad.matrix.then(viewMatrix());
    // Wholly outside the view: nothing of it would show.
    Rect bounds = quadBounds(quad);
    double w = std::ceil(width * pixelScale_), h = std::ceil(height * pixelScale_);
    // Written as a negated test so that NaN bounds, for which the comparisons are false, drop the
    // quad too. A dropped quad does not retain its object either.
    if (!(bounds.right() > 0 && bounds.bottom() > 0 && bounds.x < w && bounds.y < h)) {
        return;
    }
    quad.camera = this;
    quads_.push_back(quad);
    retain(std::move(keepAlive));
}

void Camera::retain(std::shared_ptr<const void> object) {
    // Only the last entry is compared, which is enough to store a run of quads from one object
    // once; a repeat further back merely holds another reference.
    if (object && (keepAlive_.empty() || keepAlive_.back() != object)) {
        keepAlive_.push_back(std::move(object));
    }
}

// Stretches one white pixel over the view and tints it. Callers may pass an alpha above 1, which
// is capped here.
Quad Camera::coverQuad(Color color, double alpha) const {
    Quad q;
    q.texture = &whiteBitmap()->texture();
    q.source = {0, 0, 1, 1};
    // Already in image pixels: the whole view whatever the zoom.
    q.matrix = Matrix{width * pixelScale_, 0, 0, height * pixelScale_, 0, 0};
    q.color = ColorTransform::tint(color);
    q.alpha = std::min(alpha, 1.0);
    q.camera = this;
    q.frameName = "fill";
    return q;
}

void Camera::fill(Color argb) {
    if (argb.alpha() == 0) {
        return;
    }
    // The fill takes its place in the draw order: it covers quads queued earlier and lies under
    // later ones, unlike the overlays, which come after them all.
    quads_.push_back(coverQuad(argb, argb.alphaFloat()));
}

void Camera::clearDrawList() {
    // Quads hold plain pointers to textures, so they go before the objects that keep those
    // textures alive.
    quads_.clear();
    keepAlive_.clear();
    // The renderer may not outlive the frame.
    lastRenderer_ = nullptr;
}

namespace {

// Forwards to a renderer with every quad moved by a whole-pixel offset (overlays drawn straight).
class ShiftedRenderer : public Renderer {
public:
    ShiftedRenderer(Renderer& to, Point shift) : to_(to), shift_(shift) {}
    void beginFrame(int width, int height) override { to_.beginFrame(width, height); }
    void endFrame() override { to_.endFrame(); }
    void pushTarget(RenderTarget& target) override { to_.pushTarget(target); }
    void popTarget() override { to_.popTarget(); }
    void clear(Color argb) override { to_.clear(argb); }
    void setClip(const std::optional<Rect>& clip) override { to_.setClip(clip); }
    // The quad is copied because the caller's one must stay unshifted.
    void drawQuad(const Quad& quad) override {
        Quad q = quad;
        q.matrix.translate(shift_.x, shift_.y);
        to_.drawQuad(q);
    }
    std::shared_ptr<Image> readPixels(const RenderTarget* target) override {
        return to_.readPixels(target);
    }
    int maxTextureSize() const override { return to_.maxTextureSize(); }

private:
    Renderer& to_;
    Point shift_;
};

// The offset when `m` maps image pixels one to one onto whole target pixels.
std::optional<Point> wholePixelShift(const Matrix& m) {
    // The tolerances absorb rounding from the matrix products: a shift of 12.0000004 counts as 12,
    // while 12.5 or a scale of 0.5 gives none.
    constexpr double kScale = 1e-9, kPixel = 1e-6;
    if (std::abs(m.a - 1) > kScale || std::abs(m.d - 1) > kScale || std::abs(m.b) > kScale ||
        std::abs(m.c) > kScale) {
        return std::nullopt;
    }
    double x = std::round(m.tx), y = std::round(m.ty);
    if (std::abs(m.tx - x) > kPixel || std::abs(m.ty - y) > kPixel) {
        return std::nullopt;
    }
    return Point{x, y};
}

// Frames an unused camera image is kept, for cameras that go back and forth.
constexpr int kKeepUnusedImageFrames = 240;

} // namespace

int Camera::imageWidth(const Renderer& r) const {
    // Rounded up so that a partly covered last pixel is kept: 427 at a scale of 1.5 gives 641. The
    // lower limit of 1 keeps an empty camera from asking for an empty texture.
    return std::clamp(int(std::ceil(width * pixelScale_)), 1, r.maxTextureSize());
}

int Camera::imageHeight(const Renderer& r) const {
    return std::clamp(int(std::ceil(height * pixelScale_)), 1, r.maxTextureSize());
}

bool Camera::filtering() const {
    if (!filtersEnabled || !filters_) {
        return false;
    }
    for (const auto& filter : *filters_) {
        if (filter && filter->activeShader()) {
            return true;
        }
    }
    return false;
}

// Has to choose shaders by the same test as renderImage, since composite runs this one in place of
// the pass that renderImage left out.
GraphicsShader* Camera::lastFilterShader() const {
    GraphicsShader* last = nullptr;
    if (filtersEnabled && filters_) {
        for (const auto& filter : *filters_) {
            if (GraphicsShader* shader = filter ? filter->activeShader() : nullptr) {
                last = shader;
            }
        }
    }
    return last;
}

bool Camera::hasOverlays() const {
    // The products match the test in overlay; if they differed, pathOnto could skip a camera whose
    // overlay is visible.
    return flash_.alpha * flash_.color.alphaFloat() > 0 ||
           fade_.alpha * fade_.color.alphaFloat() > 0;
}

void Camera::render(Renderer& r) {
    renderImage(r, false);
}

// Draws background, quads and overlays into image_, then runs the filters over it, so flash and
// fade are filtered as well. With skipLastPass, final_ is left as the input of the last filter,
// which composite applies while drawing to the target.
void Camera::renderImage(Renderer& r, bool skipLastPass) {
    int w = imageWidth(r);
    int h = imageHeight(r);
    image_.resize(w, h);
    r.pushTarget(image_);
    r.clear(bgColor);
    for (const Quad& q : quads_) {
        r.drawQuad(q);
    }
    drawOverlays(r);
    r.popTarget();
    // Set before the early return, so without filters the plain image is the final one.
    final_ = &image_;
    imageStale_ = skipLastPass;
    lastRenderer_ = &r;
    framesWithoutImage_ = 0;

    if (!filtersEnabled || !filters_ || filters_->empty()) {
        return;
    }
    std::vector<GraphicsShader*> passes;
    for (const auto& filter : *filters_) {
        if (GraphicsShader* shader = filter ? filter->activeShader() : nullptr) {
            passes.push_back(shader);
        }
    }
    if (skipLastPass && !passes.empty()) {
        passes.pop_back();
    }
    int next = 0;
    // The two filter images take turns, so a pass never reads the image it writes: three passes go
    // from image_ to 0, then 1, then 0 again.
    for (GraphicsShader* shader : passes) {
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

const RenderTarget& Camera::finalImage() {
    // After a frame that skipped the image or its last pass, the full image is made only when
    // asked for. This needs the quads and renderer of that frame, so it has to happen before
    // clearDrawList; later calls return whatever image was last rendered.
    if (imageStale_ && lastRenderer_) {
        renderImage(*lastRenderer_, false);
    }
    return *final_;
}

Camera::Path Camera::pathOnto(const Matrix& toTarget, double alpha) const {
    bool filters = filtering();
    // Filters rule out skipping, because a shader may produce something even from an empty image.
    if (!filters && quads_.empty() && bgColor.alpha() == 0 && !hasOverlays()) {
        return Path::Skip;
    }
    // These cases need one finished image. With alpha below 1, quads faded one by one would show
    // through each other where they overlap, whereas the image fades as a whole.
    if (angle != 0 || alpha < 1 || !wholePixelShift(toTarget)) {
        return Path::Image;
    }
    if (filters) {
        return Path::Filtered;
    }
    // Other blends mix with the image's own transparent pixels, not with what lies below.
    if (bgColor.alpha() < 255) {
        for (const Quad& q : quads_) {
            if (q.blend != BlendMode::Normal) {
                return Path::Image;
            }
        }
    }
    return Path::Straight;
}

// Has to run before composite, which reads final_ on the Image and Filtered paths.
void Camera::renderFor(Renderer& r, Path path) {
    if (path == Path::Image || path == Path::Filtered) {
        renderImage(r, path == Path::Filtered);
    }
}

void Camera::composite(Renderer& r, Path path, const Matrix& toTarget, double alpha) {
    if (path == Path::Image) {
        r.drawTarget(*final_, toTarget, alpha, nullptr, angle != 0);
        return;
    }
    if (path == Path::Skip || path == Path::Straight) {
        imageStale_ = true;
        lastRenderer_ = &r;
        // Compared with == so that the release happens once per run of frames without an image;
        // renderImage sets the count back to 0.
        if (++framesWithoutImage_ == kKeepUnusedImageFrames) {
            image_.release();
            filterImages_[0].release();
            filterImages_[1].release();
        }
    }
    if (path == Path::Skip) {
        return;
    }
    // Dereferenced without a check: `path` must come from pathOnto with this same matrix, which
    // returns Filtered or Straight only when a whole-pixel shift exists.
    Point shift = *wholePixelShift(toTarget);
    double w = imageWidth(r), h = imageHeight(r);
    // Drawn straight, quads that reach past the view would spill onto the target; the clip cuts
    // them off as the edges of the camera's image would.
    r.setClip(Rect{shift.x, shift.y, w, h});
    if (path == Path::Filtered) {
        // The last pass writes each pixel once, as its composite over the target would.
        r.drawTarget(*final_, Matrix{1, 0, 0, 1, shift.x, shift.y}, 1.0, lastFilterShader(), false);
    } else {
        // An opaque background replaces what lies below, while a translucent one has to blend with
        // it and is drawn as a rectangle.
        if (bgColor.alpha() == 255) {
            r.clear(bgColor);
        } else if (bgColor.alpha() > 0) {
            r.fillRect({shift.x, shift.y, w, h}, bgColor);
        }
        // Taken by value, so quads_ stays unshifted in case finalImage has to render it later.
        for (Quad q : quads_) {
            q.matrix.translate(shift.x, shift.y);
            r.drawQuad(q);
        }
        ShiftedRenderer shifted(r, shift);
        drawOverlays(shifted);
    }
    r.setClip(std::nullopt);
}

void Camera::overlay(Renderer& r, Color color, double alpha) {
    alpha *= color.alphaFloat();
    if (alpha > 0) {
        r.drawQuad(coverQuad(color, alpha));
    }
}

// The fade comes second and so covers the flash.
void Camera::drawOverlays(Renderer& r) {
    overlay(r, flash_.color, flash_.alpha);
    overlay(r, fade_.color, fade_.alpha);
}

Matrix Camera::compositeMatrix() const {
    double cx = width / 2.0, cy = height / 2.0;
    Matrix m{1 / pixelScale_, 0, 0, 1 / pixelScale_, 0, 0};
    // Turns the image about its centre and then moves it to the camera's place with the shake
    // added. At angle 0, x 10 and width 1280 the shift is -640 + 640 + 10 = 10. Zoom is absent
    // because viewMatrix has already applied it to the quads.
    m.translate(-cx, -cy).rotate(angle).translate(cx + x + renderOffset.x, cy + y + renderOffset.y);
    return m;
}

} // namespace engine
