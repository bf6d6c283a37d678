/*
 * Turns strings into Canvas pictures with SDL_ttf, and measures, shrinks and wraps them to fit a
 * width. Opened fonts are kept in one cache shared by all threads, and gMutex guards both that
 * cache and the library calls. The drawing functions first settle on a size by measuring, then
 * render and paste each line. closeText empties the cache and stops the library; a later call
 * would start it again through fontFor.
 */
#include "art/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

std::mutex gMutex;
// Owns the open fonts, keyed by file and pixel-independent size number; the pointers handed out
// stay valid until closeText.
std::map<std::pair<std::string, int>, TTF_Font*> gFonts;

// Call only with gMutex held, since it touches the cache and the library without locking. Starts
// the library on first use and throws if that or opening the font fails; a failed font is not
// cached.
TTF_Font* fontFor(const SystemFont& font, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    auto key = std::make_pair(font.file, size);
    if (auto it = gFonts.find(key); it != gFonts.end()) {
        return it->second;
    }
    std::string path = findSystemFont(font);
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    }
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    gFonts[key] = f;
    return f;
}

int textWidth(const std::string& text, const TextStyle& style) {
    // The mutex is not recursive, so this must not be called by code that already holds it.
    std::lock_guard lock(gMutex);
    int w = 0, h = 0;
    TTF_SizeUTF8(fontFor(style.font ? *style.font : labelFont(), style.size), text.c_str(), &w, &h);
    return w + 2 * style.outlineWidth;
}

std::vector<std::string> wrapWords(const std::string& text, int maxWidth, const TextStyle& style) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, current;
    while (words >> word) {
        std::string candidate = current.empty() ? word : current + " " + word;
        // A word too wide on its own still gets a line, as the width is only tested once the line
        // has something in it; otherwise an empty line would be pushed before it.
        if (!current.empty() && textWidth(candidate, style) > maxWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    // Empty or blank text gives one empty line rather than none.
    if (!current.empty() || lines.empty()) {
        lines.push_back(current);
    }
    return lines;
}

} // namespace

Canvas renderText(const std::string& text, const TextStyle& style) {
    Canvas mask;
    {
        // Held only for the library work in this block; the outline and the compositing below use
        // local data and run unlocked.
        std::lock_guard lock(gMutex);
        TTF_Font* font = fontFor(style.font ? *style.font : labelFont(), style.size);
        SDL_Color white{255, 255, 255, 255};
        // SDL_ttf rejects text of zero width, so an empty string is rendered as a space.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.empty() ? " " : text.c_str(), white);
        if (!s) {
            throw std::runtime_error(std::string("SDL_ttf render: ") + TTF_GetError());
        }
        // RGBA32 fixes the byte order in memory on any platform, which is why alpha can be read at
        // offset 3 below. Rows are stepped by pitch, as they may be padded.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!conv) {
            throw std::runtime_error("cannot convert a text surface");
        }
        mask = Canvas(conv->w, conv->h);
        for (int y = 0; y < conv->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
            for (int x = 0; x < conv->w; ++x) {
                mask.set(x, y, {255, 255, 255, row[x * 4 + 3]});
            }
        }
        SDL_FreeSurface(conv);
    }
    int o = style.outlineWidth;
    Canvas out(mask.width() + 2 * o, mask.height() + 2 * o);
    auto stamp = [&](int dx, int dy, Rgba c) {
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                // Scales the glyph's coverage by the colour's own alpha, keeping antialiased edges
                // soft.
                int a = mask.get(x, y).a * c.a / 255;
                out.blend(x + dx, y + dy, c.withAlpha(static_cast<std::uint8_t>(a)));
            }
        }
    };
    if (o > 0) {
        // The outline is the glyphs' coverage grown by o pixels: a max filter run along the
        // rows, then the columns (cost linear in o, where stamping every offset is quadratic).
        const int w = out.width(), h = out.height();
        std::vector<std::uint8_t> cover(static_cast<std::size_t>(w) * h, 0), rows(cover.size(), 0);
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                cover[static_cast<std::size_t>(y + o) * w + x + o] = mask.get(x, y).a;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t m = 0;
                // The window is cut at the picture's borders. After both passes a single covered
                // pixel has grown into a square of 2 * o + 1, so 5 by 5 for o = 2.
                for (int k = std::max(0, x - o); k <= std::min(w - 1, x + o); ++k) {
                    m = std::max(m, cover[static_cast<std::size_t>(y) * w + k]);
                }
                rows[static_cast<std::size_t>(y) * w + x] = m;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t m = 0;
                for (int k = std::max(0, y - o); k <= std::min(h - 1, y + o); ++k) {
                    m = std::max(m, rows[static_cast<std::size_t>(k) * w + x]);
                }
                if (m > 0) {
                    out.blend(x, y,
                              style.outline.withAlpha(
                                  static_cast<std::uint8_t>(m * style.outline.a / 255)));
                }
            }
        }
    }
    // The glyphs go on last, over the outline, shifted by o to match the enlarged canvas.
    stamp(o, o, style.colour);
    return out;
}

void drawTextCentred(Canvas& canvas, const std::string& text, int cx, int y, int maxWidth,
                     TextStyle style) {
    // Stops at size 6 even if the text is still too wide, so very long text can overrun maxWidth.
    // The style is a copy, so the caller's size is untouched.
    while (style.size > 6 && textWidth(text, style) > maxWidth) {
        --style.size;
    }
    Canvas t = renderText(text, style);
    canvas.draw(t, cx - t.width() / 2, y);
}

int drawWrapped(Canvas& canvas, const std::string& text, int cx, int y, int maxWidth, int maxLines,
                TextStyle style) {
    std::vector<std::string> lines = wrapWords(text, maxWidth, style);
    // Each smaller size needs a fresh wrap because the line breaks move. At size 6 the lines are
    // all drawn, even beyond maxLines.
    while (style.size > 6 && static_cast<int>(lines.size()) > maxLines) {
        --style.size;
        lines = wrapWords(text, maxWidth, style);
    }
    int top = y;
    for (const auto& l : lines) {
        // Catches a single word wider than maxWidth, which wrapping cannot break. The smaller size
        // then stays for the lines after it.
        while (style.size > 6 && textWidth(l, style) > maxWidth) {
            --style.size;
        }
        Canvas t = renderText(l, style);
        canvas.draw(t, cx - t.width() / 2, y);
        // Leaves out the outline margins so that neighbouring lines overlap by them: a picture 24
        // high with outline 2 advances 20.
        y += t.height() - 2 * style.outlineWidth;
    }
    return y - top;
}

std::pair<int, int> measureText(const std::string& text, const TextStyle& style) {
    std::lock_guard lock(gMutex);
    int w = 0, h = 0;
    TTF_SizeUTF8(fontFor(style.font ? *style.font : labelFont(), style.size),
                 text.empty() ? " " : text.c_str(), &w, &h);
    return {w + 2 * style.outlineWidth, h + 2 * style.outlineWidth};
}

void closeText() {
    std::lock_guard lock(gMutex);
    // Fonts must be closed before the library quits, and the map cleared so that no closed pointer
    // is found again.
    for (auto& [key, font] : gFonts) {
        TTF_CloseFont(font);
    }
    gFonts.clear();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

} // namespace content
