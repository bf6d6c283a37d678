/*
 * Renders a laid out text into a straight-alpha image. renderText() lays the text out and opens
 * the font, then renderLayout() draws the lines into one coverage mask, stamps shifted copies of
 * that mask into a second one for the border, and blends the two with their colours. The glyph
 * mask has the size of the text block, while the border mask and the image have the size of the
 * frame, so the left and top padding links their coordinates. Colours come in only at the last
 * step; until then there is only coverage from 0 to 255.
 */
#include "engine/text/text_renderer.hpp"

#include "engine/text/fonts.hpp"
#include "engine/text/glyph_mask.hpp"
#include "engine/util/math.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

using text::CoverageMask;

// Copies the coverage of one rendered line into the block mask.
void addLineCoverage(CoverageMask& mask, SDL_Surface* surface, int ox, int oy) {
    SDL_Surface* source = surface;
    SDL_Surface* converted = nullptr;
    // SDL_ttf's solid rendering gives one-byte palette pixels, its blended rendering 32-bit pixels
    // with the coverage in the alpha byte.
    const bool indexed = surface->format->BytesPerPixel == 1;
    if (!indexed && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) {
            return;
        }
        source = converted;
    }
    Uint32 key = 0;
    // The colour key is the background index; without one, index 0 counts as background.
    if (indexed && SDL_GetColorKey(source, &key) != 0) {
        key = 0;
    }
    SDL_LockSurface(source);
    // Clips the line to the mask on all four sides. With ox = -3 copying starts at source column
    // 3; with ox = 90 and a mask 100 wide it stops before column 10.
    const int y0 = std::max(0, -oy);
    const int y1 = std::min(source->h, mask.height - oy);
    const int x0 = std::max(0, -ox);
    const int x1 = std::min(source->w, mask.width - ox);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row =
            static_cast<const uint8_t*>(source->pixels) + size_t(y) * source->pitch;
        uint8_t* out = &mask.values[size_t(y + oy) * size_t(mask.width)];
        for (int x = x0; x < x1; ++x) {
            uint8_t coverage;
            if (indexed) {
                coverage = row[x] != key ? 255 : 0;
            } else {
                Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
                coverage = uint8_t(pixel >> 24);
            }
            uint8_t& d = out[x + ox];
            // The stronger coverage wins, so the empty parts of a surface never erase a line that
            // overlaps it.
            d = std::max(d, coverage);
        }
    }
    SDL_UnlockSurface(source);
    if (converted) {
        SDL_FreeSurface(converted);
    }
}

CoverageMask rasteriseGlyphs(const TextLayout& layout, const TextStyle& style, TTF_Font* font) {
    CoverageMask mask(layout.blockWidth, layout.blockHeight);
    if (!font) {
        return mask;
    }
    // Any opaque colour would do, since only coverage is read from the surface; compose() applies
    // the text colour.
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        // Lines below a block cut to the maximum height are skipped; one that is partly inside is
        // clipped while copying.
        if (line.text.empty() || line.y >= layout.blockHeight) {
            continue;
        }
        SDL_Surface* surface = style.antialiasing
                                   ? TTF_RenderUTF8_Blended(font, line.text.c_str(), white)
                                   : TTF_RenderUTF8_Solid(font, line.text.c_str(), white);
        if (!surface) {
            continue; // nothing drawable, such as a line of zero width
        }
        addLineCoverage(mask, surface, line.x, line.y);
        SDL_FreeSurface(surface);
    }
    return mask;
}

// Offsets of the border copies relative to the glyphs.
std::vector<std::pair<double, double>> borderOffsets(const TextStyle& style) {
    std::vector<std::pair<double, double>> offsets;
    const double size = style.borderSize;
    if (style.borderStyle == BorderStyle::Shadow) {
        offsets.emplace_back(size, size);
        return offsets;
    }
    if (style.borderStyle != BorderStyle::Outline &&
        style.borderStyle != BorderStyle::OutlineFast) {
        return offsets;
    }
    // Size 4 with quality 0.5 gives 2 rings, at distances 2 and 4. At least one ring is kept, so a
    // very low quality still draws the border at its full size.
    const int copies = std::max(1, int(math::round(size * style.borderQuality)));
    static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    static constexpr int kDiagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 1; k <= copies; ++k) {
        const double d = k * size / copies;
        if (style.borderStyle == BorderStyle::Outline) {
            for (const auto& dir : kAround) {
                offsets.emplace_back(dir[0] * d, dir[1] * d);
            }
        } else {
            for (const auto& dir : kDiagonals) {
                offsets.emplace_back(dir[0] * d, dir[1] * d);
            }
        }
    }
    return offsets;
}

// Straight-alpha "glyph over border" per pixel.
void compose(Image& out, const CoverageMask& glyphs, const CoverageMask* border, int glyphX,
             int glyphY, Color textColor, Color borderColor) {
    // Expects the border mask, when there is one, to match the image size, as its rows are indexed
    // by frame row without an offset.
    const int tr = textColor.red(), tg = textColor.green(), tb = textColor.blue();
    const int br = borderColor.red(), bg = borderColor.green(), bb = borderColor.blue();
    const int borderAlpha = borderColor.alpha();
    const int width = out.width();
    std::vector<uint8_t> glyphRow(size_t(width), 0);
    uint8_t* px = out.pixels().data();
    for (int y = 0; y < out.height(); ++y) {
        // The glyph mask sits at an offset inside the frame; copy its row into frame columns.
        std::fill(glyphRow.begin(), glyphRow.end(), 0);
        const int gy = y - glyphY;
        if (gy >= 0 && gy < glyphs.height) {
            const uint8_t* src = &glyphs.values[size_t(gy) * size_t(glyphs.width)];
            const int x0 = std::max(0, glyphX);
            const int x1 = std::min(width, glyphX + glyphs.width);
            for (int x = x0; x < x1; ++x) {
                glyphRow[size_t(x)] = src[x - glyphX];
            }
        }
        const uint8_t* borderRow =
            border ? &border->values[size_t(y) * size_t(border->width)] : nullptr;
        uint8_t* p = px + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, p += 4) {
            const int at = glyphRow[size_t(x)];
            // Scales the border coverage by the border colour's alpha, rounding to nearest: 128 at
            // alpha 128 gives 64.
            const int ab = borderRow ? (borderRow[x] * borderAlpha + 127) / 255 : 0;
            // No blending is needed when the border is absent here or the glyph hides it. Where
            // both are absent the pixel stays as the image was created.
            if (ab == 0 || at == 255) {
                if (at != 0) {
                    p[0] = uint8_t(tr);
                    p[1] = uint8_t(tg);
                    p[2] = uint8_t(tb);
                    p[3] = uint8_t(at);
                }
                continue;
            }
            if (at == 0) {
                p[0] = uint8_t(br);
                p[1] = uint8_t(bg);
                p[2] = uint8_t(bb);
                p[3] = uint8_t(ab);
                continue;
            }
            // Weights in 1/255²: the glyph in full, the border where the glyph leaves room.
            const int wt = at * 255;
            // For at = 128 and ab = 255, wt is 32640 and wb is 32385: the colours mix about half
            // and half and the alpha comes out as 255. Both coverages are above 0 here, so the
            // division below never meets a zero sum.
            const int wb = ab * (255 - at);
            const float inv = 1.0f / float(wt + wb);
            p[0] = uint8_t(float(tr * wt + br * wb) * inv + 0.5f);
            p[1] = uint8_t(float(tg * wt + bg * wb) * inv + 0.5f);
            p[2] = uint8_t(float(tb * wt + bb * wb) * inv + 0.5f);
            p[3] = uint8_t((wt + wb + 127) / 255);
        }
    }
}

} // namespace

Image renderLayout(const TextLayout& layout, const TextStyle& styleIn, TTF_Font* font) {
    const TextStyle style = styleIn.sanitized();
    // Keeps both sides at 1 pixel or more, even for an empty layout.
    Image out(std::max(layout.frameWidth(), 1), std::max(layout.frameHeight(), 1));
    const CoverageMask glyphs = rasteriseGlyphs(layout, style, font);

    CoverageMask border;
    // A fully transparent border skips the stamping, but the layout's padding still counts in the
    // frame size.
    const bool hasBorder = style.borderColor.alpha() > 0;
    if (hasBorder) {
        const auto offsets = borderOffsets(style);
        if (!offsets.empty()) {
            border = CoverageMask(out.width(), out.height());
            for (const auto& [dx, dy] : offsets) {
                // Offsets may be fractional. The padding is the border size rounded up, so outline
                // copies never start left of or above the frame: size 1.5 pads 2, and the leftmost
                // copy starts at 0.5.
                text::stampOver(border, glyphs, layout.padLeft + dx, layout.padTop + dy);
            }
        }
    }
    compose(out, glyphs, border.values.empty() ? nullptr : &border, layout.padLeft, layout.padTop,
            style.color, style.borderColor);
    return out;
}

Image renderText(std::string_view text, const TextStyle& style, FontLibrary& fonts,
                 TextLayout* layoutOut) {
    TextLayout layout = layoutText(text, style, fonts);
    // The same cached font layoutText measured with.
    TTF_Font* font = layout.face ? fonts.sized(*layout.face, layout.sizePx) : nullptr;
    // Must run before the layout is moved out below, because it reads the lines.
    Image image = renderLayout(layout, style, font);
    if (layoutOut) {
        *layoutOut = std::move(layout);
    }
    return image;
}

} // namespace engine
