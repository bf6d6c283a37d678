/*
 * Shows a number as a partly filled picture. The value comes from a setter or from a reader polled
 * on update, is clamped into the range, and becomes a percentage and then a rectangle snapped to
 * whole divisions. The base sprite draws the empty picture, and the fill picture, cropped to that
 * rectangle, is queued on top. Both pictures are replaced together so that they match the bar's
 * pixel size.
 */
#include "engine/fx/bar.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Runs during static initialisation to register the properties. Writes by name go through the
// setters, so they get the same clamping and NaN handling as direct calls.
const bool kPropsRegistered = [] {
    props::define<Bar>("Bar")
        .extends<Sprite>()
        .property(
            "value", [](const Bar& b) { return Value(b.value()); },
            [](Bar& b, const Value& v) { b.setValue(v.toFloat()); })
        .property(
            "percent", [](const Bar& b) { return Value(b.percent()); },
            [](Bar& b, const Value& v) { b.setPercent(v.toFloat()); });
    return true;
}();

// A bitmap of the bar's size: a fill, with a one-pixel frame when asked.
std::shared_ptr<Graphic> solidPicture(int w, int h, Color fill, std::optional<Color> border) {
    if (!border) {
        return G::bitmap().solid(w, h, fill);
    }
    // The bitmap starts out entirely in the border colour and the fill covers the inside: 98 × 8
    // pixels at (1, 1) for a 100 × 10 bar. With a side of 2 or less there is no inside, so only
    // border colour remains.
    auto bitmap = std::make_shared<BitmapData>(w, h, true, border->argb);
    if (w > 2 && h > 2) {
        bitmap->fillRect({1, 1, double(w - 2), double(h - 2)}, fill.argb);
    }
    return G::bitmap().add(bitmap, true, "bar");
}

} // namespace

Bar::Bar(double x, double y, BarFillDirection direction, int width, int height, Getter value,
         double min, double max)
    : Sprite(x, y), reader_(std::move(value)), barWidth_(std::max(1, width)),
      barHeight_(std::max(1, height)) {
    (void)kPropsRegistered;
    fillDirection = direction;
    // The range must be set before the first reading, because setValue clamps against it. The
    // reading goes through `reader_`, as the `value` parameter has been moved from.
    setRange(min, max);
    value_ = min_;
    createFilledBar(0xFF005100, 0xFF00F400);
    if (reader_) {
        setValue(reader_());
    }
}

// Failure is reported as NaN, which setValue ignores, so the bar keeps its last good value.
// Exceptions other than PropsError pass through to the caller.
double Bar::readField(const std::function<Value()>& get, const std::string& field) {
    Value v;
    try {
        v = get();
    } catch (const PropsError& error) {
        warnOnce("bar-field:" + field, std::string("bar: ") + error.what());
        return std::nan("");
    }
    if (!v.isNumber()) {
        warnOnce("bar-field:" + field, "bar: field \"" + field + "\" is not a number");
        return std::nan("");
    }
    return v.toFloat();
}

void Bar::setValue(double v) {
    // std::clamp would let NaN through, since its comparisons are all false, and every later
    // percentage would be NaN. Infinities are fine and land on an end of the range.
    if (std::isnan(v)) {
        return;
    }
    value_ = std::clamp(v, min_, max_);
}

// Measured from the minimum: 75 in a range of 50 to 150 gives 25. The division relies on setRange
// keeping the maximum above the minimum.
double Bar::percent() const {
    return std::clamp((value_ - min_) / (max_ - min_) * 100, 0.0, 100.0);
}

void Bar::setPercent(double p) {
    if (!std::isnan(p)) {
        setValue(min_ + (max_ - min_) * std::clamp(p, 0.0, 100.0) / 100);
    }
}

// A minimum that is not finite becomes 0, and (10, 5) becomes 10 to 11. The current value is
// pulled into the new range, so 80 becomes 50 when the range shrinks to 0..50.
void Bar::setRange(double min, double max) {
    min_ = std::isfinite(min) ? min : 0;
    // An empty or inverted range would divide by zero or fill backwards.
    max_ = std::isfinite(max) && max > min_ ? max : min_ + 1;
    value_ = std::clamp(value_, min_, max_);
}

void Bar::setPictures(std::shared_ptr<Graphic> empty, std::shared_ptr<Graphic> fill) {
    // Saved around setFrames so that changing pictures leaves the sprite's offset as it was.
    Point keptOffset = offset;
    setFrames(FrameCollection::single(std::move(empty)));
    offset = keptOffset;
    fillFrames_ = FrameCollection::single(std::move(fill));
}

void Bar::createFilledBar(Color empty, Color fill, bool showBorder, Color border) {
    std::optional<Color> frame;
    if (showBorder) {
        frame = border;
    }
    setPictures(solidPicture(barWidth_, barHeight_, empty, frame),
                solidPicture(barWidth_, barHeight_, fill, frame));
}

void Bar::createImageBar(const ImageSource& empty, const ImageSource& fill, Color emptyBackground,
                         Color fillBackground) {
    std::shared_ptr<Graphic> e = empty.resolve(), f = fill.resolve();
    if (!e && !f) {
        createFilledBar(emptyBackground, fillBackground);
        return;
    }
    // The empty picture decides the size when both exist. The size must be stored before the
    // missing picture is made, because the solid replacement is built to it.
    const auto& sized = e ? e : f;
    barWidth_ = std::max(1, sized->width());
    barHeight_ = std::max(1, sized->height());
    if (!e) {
        e = solidPicture(barWidth_, barHeight_, emptyBackground, std::nullopt);
    }
    if (!f) {
        f = solidPicture(barWidth_, barHeight_, fillBackground, std::nullopt);
    }
    setPictures(std::move(e), std::move(f));
}

// The fraction is cut down to whole divisions and then rounded to whole pixels. At 37 percent with
// 10 divisions, a 100 pixel bar fills 3 steps, or 30 pixels; filled from the right, it starts at x
// = 70.
std::optional<Rect> Bar::filledRect() const {
    const double fraction = percent() / 100;
    const bool horizontal = fillDirection == BarFillDirection::LEFT_TO_RIGHT ||
                            fillDirection == BarFillDirection::RIGHT_TO_LEFT ||
                            fillDirection == BarFillDirection::HORIZONTAL_INSIDE_OUT;
    const double full = horizontal ? barWidth_ : barHeight_;
    // Whole divisions only; the tiny allowance keeps 0.29 × 100 at 29 steps.
    const double steps = std::floor(fraction * numDivisions_ + 1e-9);
    const double length = std::round(steps * full / numDivisions_);
    // Small values can round to nothing: 4 of 100 divisions on a 10 pixel bar is 0.4, so 0 pixels.
    if (length <= 0) {
        return std::nullopt;
    }
    const double w = barWidth_, h = barHeight_;
    switch (fillDirection) {
    case BarFillDirection::RIGHT_TO_LEFT:
        return Rect{w - length, 0, length, h};
    case BarFillDirection::TOP_TO_BOTTOM:
        return Rect{0, 0, w, length};
    case BarFillDirection::BOTTOM_TO_TOP:
        return Rect{0, h - length, w, length};
    case BarFillDirection::HORIZONTAL_INSIDE_OUT:
        // The floor keeps the left edge on a whole pixel when the remainder is odd: a length of 33
        // in 100 starts at 33.
        return Rect{std::floor((w - length) / 2), 0, length, h};
    case BarFillDirection::VERTICAL_INSIDE_OUT:
        return Rect{0, std::floor((h - length) / 2), w, length};
    case BarFillDirection::LEFT_TO_RIGHT:
    default:
        return Rect{0, 0, length, h};
    }
}

// While a reader is set, its result replaces a value set by hand at the next update, unless it
// returns NaN.
void Bar::update(double elapsed) {
    if (reader_) {
        setValue(reader_());
    }
    Sprite::update(elapsed);
}

void Bar::draw() {
    Sprite::draw();
    std::optional<Rect> filled = filledRect();
    if (!filled || !fillFrames_ || alpha() <= 0) {
        return;
    }
    // The fill gets its own crop, so the sprite's clip has to be intersected with it here. A fill
    // of 0 to 80 under a clip of 0 to 50 shows 0 to 50, and no overlap draws nothing.
    if (clipRect) {
        double x0 = std::max(filled->x, clipRect->x), y0 = std::max(filled->y, clipRect->y);
        double x1 = std::min(filled->right(), clipRect->right());
        double y1 = std::min(filled->bottom(), clipRect->bottom());
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        filled = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    for (const auto& camera : drawCameras()) {
        if (!camera || !camera->exists || !camera->visible) {
            continue;
        }
        Quad q;
        if (buildFrameQuad(*camera, *fillFrames_, 0, filled, q)) {
            camera->drawQuad(q, fillFrames_);
            if (shader) {
                camera->retain(shader);
            }
        }
    }
}

// Dropping the reader also drops whatever it captured, so a later update no longer reaches into
// the parent. Without fill frames, draw stops before the fill.
void Bar::destroy() {
    Sprite::destroy();
    fillFrames_.reset();
    reader_ = nullptr;
}

} // namespace engine
