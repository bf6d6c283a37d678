/*
 * Keeps a sliding one-second window of frame times and draws its size as tinted bitmap text. While
 * on a stage, the counter listens to that stage's "enterFrame", which calls tick to update the
 * number. Pixels are repainted later, in renderSelf, and only when the number differs from the one
 * last painted.
 */
#include "engine/app/fps_counter.hpp"

#include "engine/app/app.hpp"
#include "engine/app/stage.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/renderer.hpp"

#include <array>

namespace engine {
namespace {

// With its gap a character cell is 6 font pixels wide, each drawn as a 2 by 2 square, so it
// advances 12 units.
constexpr int kGlyphW = 5, kGlyphH = 7, kPixel = 2, kGap = 1;

// A 5×7 pixel font for the few characters the counter shows.
const char* glyph(char c) {
    // Each glyph is a single string of 35 characters, seven rows of five, which redraw indexes by
    // row and column.
    switch (c) {
    case 'F':
        return "11111"
               "10000"
               "10000"
               "11110"
               "10000"
               "10000"
               "10000";
    case 'P':
        return "11110"
               "10001"
               "10001"
               "11110"
               "10000"
               "10000"
               "10000";
    case 'S':
        return "01111"
               "10000"
               "10000"
               "01110"
               "00001"
               "00001"
               "11110";
    case ':':
        return "00000"
               "00100"
               "00100"
               "00000"
               "00100"
               "00100"
               "00000";
    case '0':
        return "01110"
               "10001"
               "10011"
               "10101"
               "11001"
               "10001"
               "01110";
    case '1':
        return "00100"
               "01100"
               "00100"
               "00100"
               "00100"
               "00100"
               "01110";
    case '2':
        return "01110"
               "10001"
               "00001"
               "00010"
               "00100"
               "01000"
               "11111";
    case '3':
        return "11110"
               "00001"
               "00001"
               "01110"
               "00001"
               "00001"
               "11110";
    case '4':
        return "00010"
               "00110"
               "01010"
               "10010"
               "11111"
               "00010"
               "00010";
    case '5':
        return "11111"
               "10000"
               "11110"
               "00001"
               "00001"
               "10001"
               "01110";
    case '6':
        return "00110"
               "01000"
               "10000"
               "11110"
               "10001"
               "10001"
               "01110";
    case '7':
        return "11111"
               "00001"
               "00010"
               "00100"
               "01000"
               "01000"
               "01000";
    case '8':
        return "01110"
               "10001"
               "10001"
               "01110"
               "10001"
               "10001"
               "01110";
    case '9':
        return "01110"
               "10001"
               "10001"
               "01111"
               "00001"
               "00010"
               "01100";
    // The space in the text ends up here, and redraw leaves its cell blank.
    default:
        return nullptr;
    }
}

} // namespace

FpsCounter::FpsCounter(double px, double py, Color rgb) : textColor_(rgb.rgb()) {
    x = px;
    y = py;
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        // Listener ids start at 1, so 0 means not subscribed; the test keeps a repeated event from
        // counting each frame twice.
        if (enterFrame_ == 0 && stage()) {
            listenedStage_ = stage();
            // The stage's listener must not keep the counter alive or use it once destroyed, hence
            // the weak pointer. It locks only if a shared_ptr owns the counter; otherwise nothing
            // is counted.
            std::weak_ptr<DisplayObject> weak = weak_from_this();
            enterFrame_ = listenedStage_->addEventListener(Event::ENTER_FRAME, [weak](Event&) {
                if (auto self = weak.lock()) {
                    static_cast<FpsCounter&>(*self).tick(App::getTimer());
                }
            });
        }
    });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        if (listenedStage_) {
            listenedStage_->removeEventListener(Event::ENTER_FRAME, enterFrame_);
        }
        // Clearing both lets a later "addedToStage" subscribe again, perhaps to another stage.
        listenedStage_ = nullptr;
        enterFrame_ = 0;
    });
}

void FpsCounter::setTextColor(Color rgb) {
    textColor_ = rgb.rgb();
}

std::string FpsCounter::text() const {
    return "FPS: " + std::to_string(currentFps_);
}

void FpsCounter::tick(double nowMs) {
    // Times are in ascending order, so expired ones sit at the front. With frames at 0, 400 and
    // 800, a tick at 1000 drops the 0, as exactly one second old is out; the count is 2, and then
    // 1000 joins the window.
    while (!times_.empty() && times_.front() <= nowMs - 1000.0) {
        times_.pop_front();
    }
    currentFps_ = int(times_.size());
    times_.push_back(nowMs);
}

std::optional<Rect> FpsCounter::ownBounds() const {
    // "FPS: 60" has 7 characters, so 7 * 6 * 2 = 84 wide, the last gap included; redraw must use
    // the same formula.
    double w = double(text().size()) * (kGlyphW + kGap) * kPixel;
    return Rect{0, 0, w, double(kGlyphH * kPixel)};
}

void FpsCounter::redraw() {
    std::string t = text();
    int w = int(t.size()) * (kGlyphW + kGap) * kPixel;
    int h = kGlyphH * kPixel;
    // The width changes only with the number of digits: from 99 to 100 it grows from 84 to 96.
    // Otherwise the bitmap is cleared and reused.
    if (!image_ || image_->width() != w) {
        image_ = std::make_shared<BitmapData>(w, h, true, 0);
        image_->setKey("fps-counter");
    } else {
        image_->fillRect({0, 0, double(w), double(h)}, 0);
    }
    for (size_t i = 0; i < t.size(); ++i) {
        const char* g = glyph(t[i]);
        if (!g) {
            continue;
        }
        int ox = int(i) * (kGlyphW + kGap) * kPixel;
        for (int gy = 0; gy < kGlyphH; ++gy) {
            for (int gx = 0; gx < kGlyphW; ++gx) {
                if (g[gy * kGlyphW + gx] == '1') {
                    // Painted white so that the tint in renderSelf sets the colour, and
                    // setTextColor needs no repaint.
                    image_->fillRect({double(ox + gx * kPixel), double(gy * kPixel), double(kPixel),
                                      double(kPixel)},
                                     0xFFFFFFFFu);
                }
            }
        }
    }
    drawnFps_ = currentFps_;
}

void FpsCounter::renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) {
    if (!image_ || drawnFps_ != currentFps_) {
        redraw();
    }
    Quad q;
    q.texture = &image_->texture();
    q.source = {0, 0, double(image_->width()), double(image_->height())};
    q.matrix = matrix;
    q.color = ColorTransform::tint(textColor_);
    q.alpha = alpha;
    q.frameName = "fps";
    renderer.drawQuad(q);
}

} // namespace engine
