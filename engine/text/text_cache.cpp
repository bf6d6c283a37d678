/*
 * Compares the text, the sanitized style and the font generation with those behind the held image,
 * and calls renderText only when one differs or no image is held.
 */
#include "engine/text/text_cache.hpp"

#include "engine/text/fonts.hpp"
#include "engine/text/text_renderer.hpp"

namespace engine {

TextRenderCache::TextRenderCache(FontLibrary& fonts) : fonts_(&fonts) {}

bool TextRenderCache::isCurrent(std::string_view text, const TextStyle& style) const {
    return image_ && fontGeneration_ == fonts_->generation() && text_ == text &&
           style_ == style.sanitized();
}

const std::shared_ptr<const Image>& TextRenderCache::render(std::string_view text,
                                                            const TextStyle& style) {
    if (isCurrent(text, style)) {
        return image_;
    }
    text_.assign(text);
    // Stored sanitized because isCurrent() compares with a sanitized style; a raw copy could make
    // equal inputs look changed on every call.
    style_ = style.sanitized();
    image_ = std::make_shared<const Image>(renderText(text_, style_, *fonts_, &layout_));
    // Rendering may register a font on demand; the image already shows it.
    fontGeneration_ = fonts_->generation();
    ++renderCount_;
    return image_;
}

} // namespace engine
