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

    int width(std::string_view s) const {
        int w = 0;
        int h = 0;
        if (!font_ || s.empty() || TTF_SizeUTF8(font_, std::string(s).c_str(), &w, &h) != 0) {
            return 0;
        }
        return w;
    }

    // Bytes of the longest prefix of `s` that fits `avail` pixels; at least one code point, so
    // wrapping always moves on. Measures growing windows of `s`, so that cutting a long word
    // costs about what is cut rather than the whole word each time.
    size_t fittingPrefix(std::string_view s, int avail) const {
        for (size_t window = 64;; window *= 2) {
            size_t end = std::min(window, s.size());
            while (end < s.size() && isUtf8Continuation(static_cast<unsigned char>(s[end]))) {
                ++end;
            }
            const std::string part(s.substr(0, end));
            int extent = 0;
            int count = 0;
            if (TTF_MeasureUTF8(font_, part.c_str(), std::max(avail, 0), &extent, &count) != 0) {
                count = 0;
            }
            const size_t fit = codePointBytes(part, std::max(count, 1));
            if (fit < end || end == s.size()) {
                return fit;
            }
        }
    }

private:
    TTF_Font* font_;
};

// One run of break spaces and the word after it; only the last word of a paragraph may be
// empty (trailing spaces).
struct Token {
    size_t spacesStart;
    size_t wordStart;
    size_t wordEnd;
};

std::vector<Token> tokenize(std::string_view paragraph) {
    std::vector<Token> tokens;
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
        tokens.push_back({i, wordStart, wordEnd});
        i = wordEnd;
    }
    return tokens;
}

// Greedy word wrap: a line breaks at the spaces before a word that would not fit (those spaces
// are dropped); a word wider than the whole line is broken between characters.
//
// A line is always one stretch of the paragraph, so instead of measuring it again after every
// word, the words that still fit are found by measuring stretches of doubling then halving
// word counts: the work stays near linear however long the paragraph or its lines are.
void wrapParagraph(std::string_view paragraph, int avail, const LineMeasure& measure,
                   std::vector<std::string>& out) {
    const std::vector<Token> tokens = tokenize(paragraph);
    size_t lineStart = 0;
    size_t lineEnd = 0;
    auto fits = [&](size_t k) {
        return measure.width(paragraph.substr(lineStart, tokens[k].wordEnd - lineStart)) <= avail;
    };
    size_t next = 0;
    while (next < tokens.size()) {
        // The first token from `next` on that does not fit, or tokens.size().
        size_t good = next; // tokens [next, good) fit
        size_t step = 1;
        size_t bad = tokens.size();
        while (good < tokens.size()) {
            const size_t probe = std::min(good + step - 1, tokens.size() - 1);
            if (fits(probe)) {
                good = probe + 1;
                step *= 2;
            } else {
                bad = probe;
                break;
            }
        }
        while (good < bad) {
            const size_t mid = good + (bad - good) / 2;
            if (fits(mid)) {
                good = mid + 1;
            } else {
                bad = mid;
            }
        }
        if (good > next) {
            lineEnd = tokens[good - 1].wordEnd;
        }
        next = good;
        if (next >= tokens.size()) {
            break;
        }
        const Token& token = tokens[next];
        ++next;
        if (token.wordStart == token.wordEnd) {
            break; // trailing spaces that do not fit are dropped
        }
        const std::string_view line = paragraph.substr(lineStart, lineEnd - lineStart);
        if (!std::all_of(line.begin(), line.end(), isBreakSpace)) {
            out.emplace_back(line);
        }
        size_t restStart = token.wordStart;
        while (restStart < token.wordEnd) {
            const std::string_view rest = paragraph.substr(restStart, token.wordEnd - restStart);
            const size_t cut = measure.fittingPrefix(rest, avail);
            if (cut >= rest.size() && measure.width(rest) <= avail) {
                break;
            }
            out.emplace_back(rest.substr(0, cut));
            restStart += cut;
        }
        lineStart = restStart;
        lineEnd = token.wordEnd;
    }
    out.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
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
