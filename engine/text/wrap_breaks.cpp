#include "engine/text/wrap_breaks.hpp"

#include "engine/text/text_layout.hpp"

namespace engine {
namespace {

bool isBreakSpace(char c) {
    return c == ' ' || c == '\t';
}

// Breaks one paragraph (no line ends inside) where its layout wraps it.
std::string breakParagraph(std::string paragraph, const TextStyle& style, FontLibrary& fonts) {
    const TextLayout layout = layoutText(paragraph, style, fonts);
    size_t pos = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i].text;
        // The wrapper drops the spaces between two lines; find where this line starts.
        size_t start = pos;
        while (start > paragraph.size() || paragraph.compare(start, line.size(), line) != 0) {
            if (start >= paragraph.size() || !isBreakSpace(paragraph[start])) {
                return paragraph; // not the wrapper's output after all: leave it alone
            }
            ++start;
        }
        if (i > 0 && start > pos) {
            paragraph[start - 1] = '\n';
        }
        pos = start + line.size();
    }
    return paragraph;
}

} // namespace

std::string withWrapBreaks(std::string_view text, const TextStyle& style, FontLibrary& fonts) {
    if (style.fieldWidth <= 0 || !style.wordWrap) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        out += breakParagraph(std::string(text.substr(start, end - start)), style, fonts);
        if (end == text.size()) {
            break;
        }
        out += text[end];
        start = end + 1;
    }
    return out;
}

} // namespace engine
