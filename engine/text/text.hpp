#pragma once

#include "engine/scene/sprite.hpp"
#include "engine/text/text_cache.hpp"
#include "engine/text/text_style.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sprite whose frame is a rendered text.
//
// Every setter measures the new layout at once, so width, height, frameWidth and frameHeight are
// right as soon as the setter returns (code lays texts out by their width right after changing
// them). The pixels are rendered later, once, before the next draw or on drawFrame(); nothing is
// rendered again while text and style stay the same.
//
// When the rendered size changes, width and height become the new frame size and the origin is
// centred again, as with a new graphic; offset and scale are kept.
class Text : public Sprite {
public:
    // fieldWidth <= 0: the width follows the text and lines never wrap. `embeddedFont` is
    // accepted for the callers' sake; fonts always come from files.
    Text(double x = 0, double y = 0, double fieldWidth = 0, std::string text = "", int size = 8,
         bool embeddedFont = true);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Code points of the text.
    int32_t textLength() const;

    int size() const { return style_.size; }
    void setSize(int pixels);

    // The glyph colour (RGB; the alpha byte is ignored: fade a text with its alpha). This hides
    // the sprite tint of the same name on purpose: a text's colour changes its pixels.
    Color color() const { return style_.color; }
    void setColor(Color rgb);

    // "left", "center" or "right".
    std::string_view alignment() const { return textAlignName(style_.align); }
    void setAlignment(std::string_view name) { setAlignment(parseTextAlign(name)); }
    void setAlignment(TextAlign align);

    // A font asset path, a family or alias name, or an engine font name; "" is the default font.
    const std::string& font() const { return style_.font; }
    void setFont(std::string_view font);

    double fieldWidth() const { return style_.fieldWidth; }
    // A positive width also turns word wrap on; zero or less switches to automatic width.
    void setFieldWidth(double width);
    bool wordWrap() const { return style_.wordWrap; }
    void setWordWrap(bool on);

    BorderStyle borderStyle() const { return style_.borderStyle; }
    Color borderColor() const { return style_.borderColor; }
    double borderSize() const { return style_.borderSize; }
    double borderQuality() const { return style_.borderQuality; }
    void setBorderStyle(BorderStyle style, Color color = Color::TRANSPARENT, double size = 1,
                        double quality = 1);
    void setBorderColor(Color argb);
    void setBorderSize(double size);
    void setBorderQuality(double quality);

    // Font, size, colour, alignment and border in one go. Also resets border size and quality
    // to 1.
    Text& setFormat(std::string_view font = "", int size = 8, Color color = Color::WHITE,
                    std::string_view alignment = "left", BorderStyle border = BorderStyle::None,
                    Color borderColor = Color::TRANSPARENT);

    // Smooth glyph edges (on by default). The sprite's own `antialiasing` decides how the
    // rendered frame is sampled when scaled or rotated.
    bool glyphAntialiasing() const { return style_.antialiasing; }
    void setGlyphAntialiasing(bool on);

    const TextStyle& style() const { return style_; }

    // Renders the frame now when text or style changed since the last render (or always when
    // forced). Drawing does this by itself.
    void drawFrame(bool force = false);
    // The rendered pixels, up to date.
    std::shared_ptr<BitmapData> pixels();
    // How many times the pixels were rendered.
    uint64_t renderCount() const { return cache_.renderCount(); }

    void draw() override;
    void destroy() override;

private:
    void changed();
    void applyFrameSize(int frameW, int frameH);
    void showImage(const std::shared_ptr<const Image>& image);

    std::string text_;
    TextStyle style_;
    TextRenderCache cache_;
    // The image the frame shows now; the cache hands out a new one for every render.
    std::shared_ptr<const Image> shown_;
    bool stale_ = true;
};

} // namespace engine
