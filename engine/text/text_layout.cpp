#include "engine/text/text_layout.hpp"

#include "engine/text/fonts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/str.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isBreakSpace(char c) {
    return c == ' ' || c == '\t';
}

bool isUtf8Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the first `count` code points of `s`.
size_t codePointBytes(std::string_view s, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && isUtf8Continuation(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
    }
    return i;
}

std::vector<std::string_view> splitParagraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            paragraphs.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

class LineMeasure {
public:
    explicit LineMeasure(TTF_Font* font) : font_(font) {}

    int width(const std::string& s) const {
        int w = 0;
        int h = 0;
        if (!font_ || s.empty() || TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) {
            return 0;
        }
        return w;
    }

    // Bytes of the longest prefix of `s` that fits `avail` pixels; at least one code point, so
    // wrapping always moves on.
    size_t fittingPrefix(const std::string& s, int avail) const {
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font_, s.c_str(), std::max(avail, 0), &extent, &count) != 0) {
            count = 0;
        }
        return codePointBytes(s, std::max(count, 1));
    }

private:
    TTF_Font* font_;
};

// Greedy word wrap: a line breaks at the spaces before a word that would not fit (those spaces
// are dropped); a word wider than the whole line is broken between characters.
void wrapParagraph(std::string_view paragraph, int avail, const LineMeasure& measure,
                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    const size_t n = paragraph.size();
    while (i < n) {
        size_t wordStart = i;
        while (wordStart < n && isBreakSpace(paragraph[wordStart])) {
            ++wordStart;
        }
        size_t wordEnd = wordStart;
        while (wordEnd < n && !isBreakSpace(paragraph[wordEnd])) {
            ++wordEnd;
        }
        std::string_view spaces = paragraph.substr(i, wordStart - i);
        std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;

        std::string candidate = line;
        candidate.append(spaces).append(word);
        if (measure.width(candidate) <= avail) {
            line = std::move(candidate);
            continue;
        }
        if (word.empty()) {
            break; // trailing spaces that do not fit are dropped
        }
        bool lineIsBlank = std::all_of(line.begin(), line.end(), isBreakSpace);
        if (!lineIsBlank) {
            out.push_back(std::move(line));
        }
        std::string rest(word);
        while (rest.size() > 0 && measure.width(rest) > avail) {
            size_t cut = measure.fittingPrefix(rest, avail);
            out.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        line = std::move(rest);
    }
    out.push_back(std::move(line));
}

int floorDiv2(int v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

void applyBorderPadding(const TextStyle& style, TextLayout& layout) {
    int pad = int(std::ceil(style.borderSize));
    switch (style.borderStyle) {
    case BorderStyle::None:
        break;
    case BorderStyle::Shadow:
        layout.padRight = layout.padBottom = pad;
        break;
    case BorderStyle::Outline:
    case BorderStyle::OutlineFast:
        layout.padLeft = layout.padTop = layout.padRight = layout.padBottom = pad;
        break;
    }
}

void clampToMaxSide(TextLayout& layout) {
    int maxBlockWidth = kMaxTextImageSide - layout.padLeft - layout.padRight;
    int maxBlockHeight = kMaxTextImageSide - layout.padTop - layout.padBottom;
    if (layout.blockWidth > maxBlockWidth || layout.blockHeight > maxBlockHeight) {
        warnOnce("text-too-large", "a text is larger than " + std::to_string(kMaxTextImageSide) +
                                       " pixels; the rest is cut off");
        layout.blockWidth = std::min(layout.blockWidth, maxBlockWidth);
        layout.blockHeight = std::min(layout.blockHeight, maxBlockHeight);
    }
}

} // namespace

TextLayout layoutTextWithFont(std::string_view text, const TextStyle& styleIn, TTF_Font* font) {
    const TextStyle style = styleIn.sanitized();
    TextLayout layout;
    layout.sizePx = style.size;
    if (font) {
        layout.lineHeight = std::max(TTF_FontHeight(font), 0);
        layout.lineStep = std::max(layout.lineHeight, TTF_FontLineSkip(font));
    }

    const bool fixedWidth = style.fieldWidth > 0;
    const int fixedBlockWidth = fixedWidth ? int(std::ceil(style.fieldWidth)) : 0;
    const int avail = std::max(fixedBlockWidth - 2 * kTextGutter, 0);
    const LineMeasure measure(font);

    std::vector<std::string> lines;
    for (std::string_view paragraph : splitParagraphs(text)) {
        if (fixedWidth && style.wordWrap && font) {
            wrapParagraph(paragraph, avail, measure, lines);
        } else {
            lines.emplace_back(paragraph);
        }
    }

    int widest = 0;
    layout.lines.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        line.width = measure.width(lines[i]);
        line.y = kTextGutter + int(i) * layout.lineStep;
        line.text = std::move(lines[i]);
        widest = std::max(widest, line.width);
        layout.lines.push_back(std::move(line));
    }

    const int contentWidth = fixedWidth ? avail : widest;
    layout.blockWidth = fixedWidth ? fixedBlockWidth : widest + 2 * kTextGutter;
    const int count = int(layout.lines.size());
    layout.blockHeight =
        2 * kTextGutter +
        (font && count > 0 ? layout.lineHeight + (count - 1) * layout.lineStep : 0);
    for (TextLine& line : layout.lines) {
        int slack = contentWidth - line.width;
        switch (style.align) {
        case TextAlign::Left:
            line.x = kTextGutter;
            break;
        case TextAlign::Center:
            line.x = kTextGutter + floorDiv2(slack);
            break;
        case TextAlign::Right:
            line.x = kTextGutter + slack;
            break;
        }
    }

    applyBorderPadding(style, layout);
    clampToMaxSide(layout);
    return layout;
}

TextLayout layoutText(std::string_view text, const TextStyle& style, FontLibrary& fonts) {
    const FontFace* face = fonts.resolve(style.font);
    TTF_Font* font = face ? fonts.sized(*face, style.sanitized().size) : nullptr;
    TextLayout layout = layoutTextWithFont(text, style, font);
    layout.face = face;
    return layout;
}

int32_t textLength(std::string_view text) {
    return str::length(text);
}

} // namespace engine
