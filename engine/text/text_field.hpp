#pragma once

#include "engine/app/display_object.hpp"
#include "engine/text/text_cache.hpp"
#include "engine/text/text_style.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class BitmapData;

// How a text field on the display list looks.
struct TextFormat {
    TextFormat() = default;
    TextFormat(std::string font, int size = 12, uint32_t rgb = 0x000000,
               TextAlign align = TextAlign::Left)
        : font(std::move(font)), size(size), color(rgb & 0xFFFFFFu), align(align) {}

    // A font asset path, family, alias or engine font name; "" is the default font.
    std::string font;
    int size = 12;
    uint32_t color = 0x000000; // RGB
    TextAlign align = TextAlign::Left;

    bool operator==(const TextFormat&) const = default;
};

enum class TextFieldAutoSize { NONE, LEFT };

// A text on the display list, in stage pixels. Its box is `boxWidth` × `boxHeight` (100 × 100
// until set); with autoSize LEFT the box follows the text instead, growing rightwards from x (down
// only, when it wraps words).
class TextField : public DisplayObject {
public:
    TextField();

    bool multiline = false;
    bool wordWrap = false;
    bool embedFonts = false; // fonts always come from files
    bool selectable = true;  // no text input on the display list
    TextFieldAutoSize autoSize = TextFieldAutoSize::NONE;
    // The format text set from now on takes.
    TextFormat defaultTextFormat;

    const std::string& text() const { return text_; }
    // Takes the current default format.
    void setText(std::string text);
    // Restyles the text already set.
    void setTextFormat(const TextFormat& format) { format_ = format; }
    const TextFormat& textFormat() const { return format_; }

    // width() and height() are the box times the scale. Setting them sizes the box.
    void setWidth(double w);
    void setHeight(double h);
    std::optional<Rect> ownBounds() const override;

    // Lines and size of the text, without the box.
    int numLines() const;
    double textWidth() const;
    double textHeight() const;

    // What BitmapData::draw shows of the field: the part of the text its box shows, source over.
    // Its own position, scale and alpha are the caller's, as for every display object.
    void drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const override;

    // The rendered text (the whole text; the box may show less of it).
    const std::shared_ptr<const Image>& image() const;
    uint64_t renderCount() const { return cache_.renderCount(); }

protected:
    void renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) override;

private:
    TextStyle style() const;
    // The part of the rendered image the box shows.
    Rect visibleRect() const;
    const std::shared_ptr<BitmapData>& bitmap() const;

    std::string text_;
    TextFormat format_;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    mutable TextRenderCache cache_;
    mutable std::shared_ptr<BitmapData> bitmap_;
    mutable std::shared_ptr<const Image> bitmapImage_;
};

} // namespace engine
