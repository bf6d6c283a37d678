#pragma once

#include "engine/gfx/image.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_style.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FontLibrary;

// Holds the last rendered image of one text object and renders again only when the text, the
// style or the set of registered fonts changed. A new render gives a new image object, so a
// holder can compare pointers to know when to upload again.
class TextRenderCache {
public:
    explicit TextRenderCache(FontLibrary& fonts);

    const std::shared_ptr<const Image>& render(std::string_view text, const TextStyle& style);

    // True when render() with these inputs would return the held image.
    bool isCurrent(std::string_view text, const TextStyle& style) const;

    const std::shared_ptr<const Image>& image() const { return image_; }
    // The layout of the held image.
    const TextLayout& layout() const { return layout_; }
    uint64_t renderCount() const { return renderCount_; }

    // The next render() renders whatever the inputs.
    void invalidate() { image_.reset(); }

private:
    FontLibrary* fonts_;
    std::string text_;
    TextStyle style_;
    uint64_t fontGeneration_ = 0;
    std::shared_ptr<const Image> image_;
    TextLayout layout_;
    uint64_t renderCount_ = 0;
};

} // namespace engine
