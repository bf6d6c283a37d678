/*
 * Checks the text layout through plain numbers and strings: frame sizes, line breaks, alignment,
 * code point counts and a few rendered pictures. The fixture's style and fonts are the shared
 * input; a test edits style, calls layoutText or renderText, and compares the result with widths
 * measured by SDL_ttf or with greedyWrap, a slow reference wrap kept here. Frame sizes are tied
 * together by kTextGutter on both sides, lineHeight for the first line and lineStep for each
 * further one.
 */
#include "engine/text/text_layout.hpp"
#include "engine/text/text_renderer.hpp"

#include "font_fixture.hpp"
#include "pixel_helpers.hpp"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so edits to style end with the test. Within one
// test they pile up, which is why some tests set a field back before going on.
class LayoutTest : public testing::RetroFontTest {
protected:
    // Gives the bare width of one unwrapped line, without gutters. It reads style at the moment of
    // the call, so set font and size first. The result of find is dereferenced unchecked, so the
    // style's font must be registered.
    int measured(const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts.sized(*fonts.find(style.font), style.size), text.c_str(), &w, &h);
        return w;
    }

    std::vector<std::string> lineTexts(const TextLayout& layout) {
        std::vector<std::string> texts;
        for (const TextLine& line : layout.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }
};

TEST_F(LayoutTest, AutomaticWidthFollowsTheTextWithAGutter) {
    TextLayout shortText = layoutText("Score", style, fonts);
    TextLayout longText = layoutText("Score:123456", style, fonts);
    EXPECT_EQ(shortText.frameWidth(), measured("Score") + 2 * kTextGutter);
    EXPECT_EQ(longText.frameWidth(), measured("Score:123456") + 2 * kTextGutter);
    EXPECT_GT(longText.frameWidth(), shortText.frameWidth());
    EXPECT_EQ(shortText.frameHeight(), shortText.lineHeight + 2 * kTextGutter);
    EXPECT_EQ(longText.frameHeight(), shortText.frameHeight());

    // A bigger size is a bigger frame.
    style.size = 40;
    // The product is taken before the division, so little is lost to integer rounding: a height of
    // 21 gives 63 / 2 = 31.
    EXPECT_GT(layoutText("Score", style, fonts).frameHeight(), shortText.frameHeight() * 3 / 2);

    // Automatic width never wraps, however long the line.
    std::string longLine(200, 'x');
    EXPECT_EQ(layoutText(longLine, style, fonts).lines.size(), 1u);
}

TEST_F(LayoutTest, FixedWidthWrapsAtSpacesAndBreaksOverlongWords) {
    style.fieldWidth = 150;
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    TextLayout layout = layoutText(sentence, style, fonts);
    EXPECT_EQ(layout.frameWidth(), 150);
    // Stops the test here unless there are at least two breaks, as otherwise the checks on dropped
    // spaces would prove little.
    ASSERT_GT(layout.lines.size(), 2u);
    std::string rejoined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 150 - 2 * kTextGutter) << line.text;
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ') << "the space at a break is dropped";
        // One space goes back in per break, so the result equals the sentence only if each break
        // removed exactly one space and no word was cut.
        rejoined += (rejoined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(rejoined, sentence) << "words stay whole and in order";
    // The first line counts with lineHeight and each later one with lineStep: three lines give
    // lineHeight + 2 * lineStep between the gutters.
    EXPECT_EQ(layout.frameHeight(),
              2 * kTextGutter + layout.lineHeight + int(layout.lines.size() - 1) * layout.lineStep);

    // A word wider than the field is cut between characters.
    TextLayout word = layoutText("abcdefghijklmnopqrstuvwxyz", style, fonts);
    ASSERT_GT(word.lines.size(), 1u);
    std::string joined;
    for (const TextLine& line : word.lines) {
        EXPECT_LE(line.width, 150 - 2 * kTextGutter);
        // Joined without a separator, because a cut inside a word must neither drop nor add a
        // character.
        joined += line.text;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");

    // Without word wrap the fixed width only aligns and cuts.
    style.wordWrap = false;
    EXPECT_EQ(layoutText(sentence, style, fonts).lines.size(), 1u);
}

// The plain greedy wrap, measuring the whole line again after every word and the whole rest of a
// long word after every cut: what the layout must still produce, only without that cost.
std::vector<std::string> greedyWrap(const std::string& text, int avail, TTF_Font* font) {
    // An empty string and a failed measurement both count as width 0, which the loop below takes
    // as fitting.
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    std::vector<std::string> out;
    std::string line;
    size_t i = 0;
    // Each round takes a run of blanks and the word after it. At least one byte is consumed every
    // time, so the loop ends.
    while (i < text.size()) {
        size_t start = i;
        while (start < text.size() && isSpace(text[start])) {
            ++start;
        }
        size_t end = start;
        while (end < text.size() && !isSpace(text[end])) {
            ++end;
        }
        const std::string spaces = text.substr(i, start - i);
        const std::string word = text.substr(start, end - start);
        i = end;
        // Blanks are measured together with the word after them. At the end of the text the word
        // may be empty, and blanks that still fit then stay on the line.
        if (width(line + spaces + word) <= avail) {
            line += spaces + word;
            continue;
        }
        // Only blanks at the very end of the text leave the word empty. Here they do not fit, so
        // they are dropped and the line so far is pushed after the loop.
        if (word.empty()) {
            break;
        }
        // all_of is true for an empty line, so neither an empty nor a blank line is put out before
        // a word that needs a new line. The blanks in front of that word vanish with the break.
        if (!std::all_of(line.begin(), line.end(), isSpace)) {
            out.push_back(line);
        }
        std::string rest = word;
        while (!rest.empty() && width(rest) > avail) {
            int extent = 0, count = 0;
            TTF_MeasureUTF8(font, rest.c_str(), avail, &extent, &count);
            size_t cut = 0;
            // At least one character is taken even if none fits; otherwise rest would never shrink
            // and the loop would not end.
            for (int n = 0; n < std::max(count, 1) && cut < rest.size(); ++n) {
                ++cut;
                // Bytes of the form 10xxxxxx continue a UTF-8 character. For C3 A9, cut goes to 1,
                // sees A9 and moves on to 2, so the letter is not split.
                while (cut < rest.size() &&
                       (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) {
                    ++cut;
                }
            }
            out.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        // The tail of a cut word stays open, so the next word can still join it on the same line.
        line = rest;
    }
    // Pushed without a check, so an empty text yields one empty line.
    out.push_back(line);
    return out;
}

TEST_F(LayoutTest, LongTextsWrapAsTheGreedyWrapWould) {
    style.fieldWidth = 300;
    TTF_Font* font = fonts.sized(*fonts.find(style.font), style.size);
    const int avail = 300 - 2 * kTextGutter;
    // A fixed seed makes the same texts on every run, so a failure can be repeated.
    uint32_t seed = 3;
    auto next = [&seed] {
        // Unsigned overflow wraps by definition, which keeps the sequence the same everywhere.
        // Seed 3 becomes 3310558080, and its upper half 50515 masked to 15 bits gives 17747.
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) & 0x7FFF;
    };
    std::string words;
    while (words.size() < 6000) {
        // About one draw in six makes a gap, and about a third of the gaps are double, so breaks
        // also fall on runs of blanks. The first draw, 17747, leaves 5 when divided by 6 and so
        // leads to a letter.
        words += next() % 6 == 0 ? (next() % 3 == 0 ? "  " : " ")
                                 : std::string(1, char('a' + next() % 26));
    }
    std::string accented;
    while (accented.size() < 3000) {
        accented += next() % 5 == 0 ? " " : next() % 2 ? "\xC3\xA9" : "w";
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"words", words},
        {"one long word", std::string(8000, 'm')},
        {"tabs and spaces around", "\t  lead " + words.substr(0, 500) + " \t  "},
        {"two-byte letters", accented},
        {"word longer than the line among words", "a b " + std::string(700, 'z') + " c d"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(lineTexts(layoutText(text, style, fonts)), greedyWrap(text, avail, font)) << name;
    }
}

TEST_F(LayoutTest, LineBreaksStartNewLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A carriage return with a line feed is one break, not two. A break at the end opens an empty
    // last line, so two bare breaks make three lines, and the height check counts them too.
    for (const Case& c : {Case{"one\ntwo\nthree", {"one", "two", "three"}},
                          Case{"one\r\ntwo", {"one", "two"}}, Case{"one\rtwo", {"one", "two"}},
                          Case{"end\n", {"end", ""}}, Case{"\n\n", {"", "", ""}}}) {
        TextLayout layout = layoutText(c.text, style, fonts);
        EXPECT_EQ(lineTexts(layout), c.lines) << c.text;
        EXPECT_EQ(layout.frameHeight(),
                  2 * kTextGutter + layout.lineHeight + int(c.lines.size() - 1) * layout.lineStep)
            << c.text;
    }
    // Line breaks also apply inside a wrapping field.
    style.fieldWidth = 400;
    EXPECT_EQ(lineTexts(layoutText("a b\nc", style, fonts)),
              (std::vector<std::string>{"a b", "c"}));
}

TEST_F(LayoutTest, AlignmentPutsTheInkWhereExpected) {
    style.fieldWidth = 300;
    style.color = Color::WHITE;
    int leftInk = 0, centreInk = 0, rightInk = 0;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        Image image = renderText("HIT", style, fonts);
        ASSERT_EQ(image.width(), 300);
        testing::PixelBox ink = testing::inkBox(image);
        ASSERT_FALSE(ink.empty());
        int middle = (ink.left + ink.right) / 2;
        if (align == TextAlign::Left) {
            leftInk = ink.left;
        } else if (align == TextAlign::Center) {
            centreInk = middle;
        } else {
            // The ink box is inclusive, so the last column is 299: ink ending at 295 leaves a gap
            // of 4.
            rightInk = 300 - 1 - ink.right;
        }
    }
    // The three extra pixels allow for blank space inside the glyphs themselves.
    EXPECT_LE(leftInk, kTextGutter + 3);
    EXPECT_NEAR(centreInk, 150, 3);
    EXPECT_LE(rightInk, kTextGutter + 3);

    // With automatic width the lines align against the widest one.
    style.fieldWidth = 0;
    style.align = TextAlign::Right;
    TextLayout layout = layoutText("a\nwide line", style, fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].x + layout.lines[0].width, layout.lines[1].x + layout.lines[1].width);
    style.align = TextAlign::Center;
    layout = layoutText("a\nwide line", style, fonts);
    // Halved as doubles, with one pixel of slack, since centring an odd remainder cannot come out
    // even in whole pixels.
    EXPECT_NEAR(layout.lines[0].x + layout.lines[0].width / 2.0,
                layout.lines[1].x + layout.lines[1].width / 2.0, 1.0);
}

TEST_F(LayoutTest, AlignmentNamesParse) {
    EXPECT_EQ(parseTextAlign("left"), TextAlign::Left);
    EXPECT_EQ(parseTextAlign("center"), TextAlign::Center);
    EXPECT_EQ(parseTextAlign("CENTER"), TextAlign::Center);
    EXPECT_EQ(parseTextAlign("right"), TextAlign::Right);
    // An unknown name falls back to Left instead of failing.
    EXPECT_EQ(parseTextAlign("sideways"), TextAlign::Left);
    EXPECT_EQ(textAlignName(TextAlign::Center), "center");
}

TEST_F(LayoutTest, EmptyTextAndMissingFontsGiveSmallValidImages) {
    Image empty = renderText("", style, fonts);
    EXPECT_EQ(empty.width(), 2 * kTextGutter);
    EXPECT_EQ(empty.height(), layoutText("x", style, fonts).frameHeight())
        << "an empty text keeps the height of one line";
    EXPECT_TRUE(testing::inkBox(empty).empty());

    // The null font goes to the layout and to the renderer, and both must cope: the picture has a
    // size but no ink.
    TextLayout noFont = layoutTextWithFont("text", style, nullptr);
    Image image = renderLayout(noFont, style, nullptr);
    EXPECT_FALSE(image.empty());
    EXPECT_TRUE(testing::inkBox(image).empty());

    // Values that cannot be drawn are tamed, not trusted.
    TextStyle wild = style;
    wild.size = -5;
    wild.fieldWidth = std::nan("");
    wild.borderStyle = BorderStyle::Outline;
    wild.borderSize = -3;
    wild.borderColor = Color::BLACK;
    EXPECT_FALSE(renderText("odd", wild, fonts).empty());
}

TEST_F(LayoutTest, TextLengthCountsCodePoints) {
    EXPECT_EQ(textLength(""), 0);
    EXPECT_EQ(textLength("Score:100"), 9);
    EXPECT_EQ(textLength("h\xC3\xA9llo"), 5);
    // Seven bytes, but two characters: one of three bytes and one of four.
    EXPECT_EQ(textLength("\xE2\x98\x85\xF0\x9F\x8E\xB5"), 2);
}

TEST_F(LayoutTest, RendersUtf8Text) {
    Image accented = renderText("\xC3\x89\xC3\xA9", style, fonts); // "Éé"
    Image plain = renderText("Ee", style, fonts);
    EXPECT_EQ(accented.width(), plain.width()) << "a monospaced font, two characters each";
    testing::PixelBox accentedInk = testing::inkBox(accented);
    testing::PixelBox plainInk = testing::inkBox(plain);
    // Rows count downwards, so a smaller top means higher ink.
    EXPECT_LT(accentedInk.top, plainInk.top) << "the accents reach above the letters";
}

} // namespace
} // namespace engine
