/*
 * Shows a string as a sprite. Setters store a value and call changed(), which measures the text
 * and updates the frame size without rendering. drawFrame(), reached from draw() and pixels(),
 * gets the image from cache_, and showImage() copies it into the sprite's bitmap. shown_ holds the
 * image last copied, so the same one is not copied twice.
 */
#include "engine/text/text.hpp"

#include "engine/text/fonts.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_props.hpp"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Forces the top byte to 255, so a colour written as 0x112233 is not taken as transparent.
Color opaque(Color rgb) {
    return Color(rgb.rgb() | 0xFF000000u);
}

std::string nextTextureKey() {
    static std::atomic<uint64_t> counter{0};
    // Relaxed order is enough, because the numbers only have to differ.
    return "text#" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

} // namespace

// The unnamed last parameter is ignored. Word wrap starts on only for a fieldWidth above 0.
Text::Text(double x, double y, double fieldWidth, std::string text, int size, bool)
    : Sprite(x, y), text_(std::move(text)), cache_(Fonts::library()) {
    registerTextProps();
    style_.size = size;
    style_.fieldWidth = fieldWidth;
    style_.wordWrap = fieldWidth > 0;
    changed();
}

void Text::setText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    changed();
}

int32_t Text::textLength() const {
    return engine::textLength(text_);
}

void Text::setSize(int pixels) {
    style_.size = pixels;
    changed();
}

void Text::setColor(Color rgb) {
    style_.color = opaque(rgb);
    changed();
}

void Text::setAlignment(TextAlign align) {
    style_.align = align;
    changed();
}

void Text::setFont(std::string_view font) {
    style_.font = font.empty() ? std::string(text::kSmallFontName) : std::string(font);
    changed();
}

void Text::setFieldWidth(double width) {
    // Zero, negative and NaN widths all become 0 with wrapping off. This overrides an earlier
    // setWordWrap, so call that one afterwards.
    style_.fieldWidth = width > 0 ? width : 0;
    style_.wordWrap = width > 0;
    changed();
}

void Text::setWordWrap(bool on) {
    style_.wordWrap = on;
    changed();
}

void Text::setBorderStyle(BorderStyle style, Color color, double size, double quality) {
    style_.borderStyle = style;
    style_.borderColor = color;
    style_.borderSize = size;
    style_.borderQuality = quality;
    changed();
}

void Text::setBorderColor(Color argb) {
    // Border colours keep their alpha, unlike the text colour.
    style_.borderColor = argb;
    changed();
}

void Text::setBorderSize(double size) {
    style_.borderSize = size;
    changed();
}

void Text::setBorderQuality(double quality) {
    style_.borderQuality = quality;
    changed();
}

// Writes the fields directly and measures once at the end, where separate setters would measure
// after each change. Border size and quality go back to 1, so set other values after this call.
// Field width, wrapping and antialiasing stay as they were.
Text& Text::setFormat(std::string_view font, int size, Color color, std::string_view alignment,
                      BorderStyle border, Color borderColor) {
    style_.font = font.empty() ? std::string(text::kSmallFontName) : std::string(font);
    style_.size = size;
    style_.color = opaque(color);
    style_.align = parseTextAlign(alignment);
    style_.borderStyle = border;
    style_.borderColor = borderColor;
    style_.borderSize = 1;
    style_.borderQuality = 1;
    changed();
    return *this;
}

void Text::setGlyphAntialiasing(bool on) {
    style_.antialiasing = on;
    changed();
}

void Text::changed() {
    if (destroyed()) {
        return;
    }
    // When the cache already matches the text and style, its layout gives the size without
    // measuring again.
    if (cache_.isCurrent(text_, style_)) {
        const TextLayout& layout = cache_.layout();
        applyFrameSize(layout.frameWidth(), layout.frameHeight());
        return;
    }
    // Measuring is cheap next to rendering, which waits for the next draw.
    TextLayout layout = layoutText(text_, style_, Fonts::library());
    applyFrameSize(layout.frameWidth(), layout.frameHeight());
}

// An unchanged size returns early and leaves a hitbox or origin set by the caller alone; a new
// size resets both. A 0 by 0 layout becomes a 1 by 1 frame.
void Text::applyFrameSize(int frameW, int frameH) {
    // A rendered image is never smaller than one pixel.
    const double w = std::max(frameW, 1);
    const double h = std::max(frameH, 1);
    if (w == frameWidth && h == frameHeight) {
        return;
    }
    frameWidth = w;
    frameHeight = h;
    width = w;
    height = h;
    centerOrigin();
}

void Text::drawFrame(bool force) {
    if (destroyed()) {
        return;
    }
    if (force) {
        cache_.invalidate();
    }
    const std::shared_ptr<const Image>& image = cache_.render(text_, style_);
    // Images are compared by pointer, not by content. Without an image the last picture stays.
    if (image && image != shown_) {
        showImage(image);
    }
}

void Text::showImage(const std::shared_ptr<const Image>& image) {
    // A font registered since the last measure can change the size.
    applyFrameSize(image->width(), image->height());
    // The base version is named on purpose: Text::pixels() calls drawFrame(), which would lead
    // back here before shown_ is set.
    std::shared_ptr<BitmapData> bitmap = Sprite::pixels();
    if (bitmap && bitmap->width() == image->width() && bitmap->height() == image->height()) {
        bitmap->editImage() = *image; // marks it changed, so the texture is uploaded again
    } else {
        bitmap = std::make_shared<BitmapData>(*image);
        // The key must be set before the Graphic is built, which takes it from the bitmap.
        bitmap->setKey(nextTextureKey());
        auto graphic = std::make_shared<Graphic>(bitmap->key(), bitmap, false);
        // A new frame must not undo the hitbox, origin and offset set above or by the caller.
        const double keptWidth = width, keptHeight = height;
        const Point keptOrigin = origin, keptOffset = offset;
        setFrames(FrameCollection::single(std::move(graphic)));
        width = keptWidth;
        height = keptHeight;
        origin = keptOrigin;
        offset = keptOffset;
    }
    shown_ = image;
}

std::shared_ptr<BitmapData> Text::pixels() {
    drawFrame();
    return Sprite::pixels();
}

void Text::draw() {
    // Text that is hidden or fully transparent returns before drawFrame(), so changes to it are
    // not rendered until it is drawn or its pixels are asked for.
    if (!exists || !visible || alpha() <= 0) {
        return;
    }
    drawFrame();
    Sprite::draw();
}

void Text::destroy() {
    Sprite::destroy();
    cache_.invalidate();
    // Lets go of this object's own reference to the last image.
    shown_.reset();
}

} // namespace engine
