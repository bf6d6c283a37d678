/*
 * Turns a text and its format into a cached image and shows the part its box covers, through the
 * renderer or on a CPU canvas. Setters only store values; style() combines them on each query, and
 * image() hands the result to the cache, which renders when something changed. Measurements read
 * the cache's layout, so they call image() first to bring it up to date. bitmap() keeps a texture
 * copy in step with that image.
 */
#include "engine/text/text_field.hpp"

#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/text/fonts.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Gives each new bitmap its own texture key; relaxed order is enough because only uniqueness
// matters.
std::string nextTextureKey() {
    static std::atomic<uint64_t> counter{0};
    return "textfield#" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

} // namespace

TextField::TextField() : cache_(Fonts::library()) {}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    format_ = defaultTextFormat;
}

void TextField::setWidth(double w) {
    // NaN, infinities and negative values store 0, so the box width stays finite and non-negative.
    boxWidth_ = std::isfinite(w) ? std::max(w, 0.0) : 0;
}

void TextField::setHeight(double h) {
    boxHeight_ = std::isfinite(h) ? std::max(h, 0.0) : 0;
}

TextStyle TextField::style() const {
    TextStyle s;
    s.font = format_.font.empty() ? std::string(text::kSmallFontName) : format_.font;
    s.size = format_.size;
    s.color = Color(format_.color | 0xFF000000u);
    s.align = format_.align;
    // A fixed box aligns (and, with word wrap, wraps) inside its width.
    const bool fixedWidth = autoSize == TextFieldAutoSize::NONE || wordWrap;
    // With autoSize LEFT and no wrapping, 0 makes the layout as wide as its widest line.
    s.fieldWidth = fixedWidth ? boxWidth_ : 0;
    s.wordWrap = wordWrap;
    return s;
}

const std::shared_ptr<const Image>& TextField::image() const {
    return cache_.render(text_, style());
}

std::optional<Rect> TextField::ownBounds() const {
    if (autoSize == TextFieldAutoSize::NONE) {
        return Rect{0, 0, boxWidth_, boxHeight_};
    }
    image();
    const TextLayout& layout = cache_.layout();
    const double w = wordWrap ? boxWidth_ : double(layout.frameWidth());
    return Rect{0, 0, w, double(layout.frameHeight())};
}

int TextField::numLines() const {
    image();
    return int(cache_.layout().lines.size());
}

double TextField::textWidth() const {
    image();
    int widest = 0;
    for (const TextLine& line : cache_.layout().lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

double TextField::textHeight() const {
    image();
    // blockHeight counts the gutter on both sides: a 20 pixel block holds 16 pixels of text.
    return std::max(cache_.layout().blockHeight - 2 * kTextGutter, 0);
}

Rect TextField::visibleRect() const {
    const std::shared_ptr<const Image>& img = image();
    const Rect box = *ownBounds();
    // Whole pixels only: a 100.7 wide box over a 120 wide image shows 100 columns.
    return Rect{0, 0, std::floor(std::min(double(img->width()), box.width)),
                std::floor(std::min(double(img->height()), box.height))};
}

const std::shared_ptr<BitmapData>& TextField::bitmap() const {
    const std::shared_ptr<const Image>& img = image();
    // bitmapImage_ keeps its image alive, so a new render cannot reuse that address and pass for
    // the old one.
    if (img == bitmapImage_ && bitmap_) {
        return bitmap_;
    }
    // An image of the same size reuses the bitmap and its texture key; another size gets a new
    // bitmap and key.
    if (bitmap_ && bitmap_->width() == img->width() && bitmap_->height() == img->height()) {
        bitmap_->editImage() = *img; // marks it changed, so the texture is uploaded again
    } else {
        bitmap_ = std::make_shared<BitmapData>(*img);
        bitmap_->setKey(nextTextureKey());
    }
    bitmapImage_ = img;
    return bitmap_;
}

void TextField::renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) {
    const Rect shown = visibleRect();
    if (shown.width <= 0 || shown.height <= 0 || text_.empty()) {
        return;
    }
    const std::shared_ptr<BitmapData>& pixels = bitmap();
    Quad q;
    q.texture = &pixels->texture();
    q.source = shown;
    q.matrix = matrix;
    // Text stays crisp on whole pixels.
    q.matrix.tx = std::round(q.matrix.tx);
    q.matrix.ty = std::round(q.matrix.ty);
    q.alpha = alpha;
    q.frameName = "textfield";
    renderer.drawQuad(q);
}

void TextField::drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const {
    if (text_.empty()) {
        return;
    }
    const Rect shown = visibleRect();
    if (shown.width > 0 && shown.height > 0) {
        canvas.drawImage(*image(), matrix, alpha, shown);
    }
}

} // namespace engine
