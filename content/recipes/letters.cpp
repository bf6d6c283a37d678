// The letter atlas: bold letters, plain letters, digits and symbols.
#include "recipes/recipes.hpp"

#include "art/text.hpp"

#include <algorithm>

namespace content {

namespace {

// Builds one sprite sheet of characters and the XML that describes it. addLetterJobs only queues
// the work; when the job runs, writeAlphabet renders each character as a few frames, collects them
// in one AtlasBuilder and packs after the last one is added. The job holds the pack by reference,
// so the pack must outlive it.
constexpr int kFrames = 3;
// Ink taller than this loses rows at the bottom, because cropToInk copies from the top down.
constexpr int kMaxGlyphHeight = 110;

// Tight box around the drawn pixels, so plain letters stand on a common baseline.
Canvas cropToInk(const Canvas& c) {
    // The bounds start inverted so that the first inked pixel sets all four; x1 stays -1 when
    // there is none.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.get(x, y).a > 8) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return Canvas(24, 8); // blank glyph, e.g. the space
    }
    // The bounds are inclusive, so +3 is one for the last pixel and one clear pixel per side: ink
    // from 10 to 19 gives a width of 12.
    Canvas out(x1 - x0 + 3, std::min(y1 - y0 + 3, kMaxGlyphHeight));
    out.drawRegion(c, x0 - 1, y0 - 1, out.width(), out.height(), 0, 0);
    return out;
}

Canvas glyph(const std::string& text, bool bold, int frame) {
    TextStyle style;
    style.font = bold ? &labelFont() : &labelFontRegular();
    style.size = bold ? 62 : 50;
    style.outlineWidth = bold ? 4 : 2;
    style.colour = bold ? Rgba{255, 255, 255, 255} : Rgba{20, 20, 20, 255};
    style.outline = bold ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    Canvas ink = cropToInk(renderText(text, style));
    // A one-pixel sway from frame to frame shows the loop running.
    Canvas out(ink.width() + 2, ink.height());
    // Frames 0, 1 and 2 sit at x 0, 2 and 1; the two extra columns make room for the largest
    // shift.
    out.draw(ink, frame % 2 == 1 ? 2 : frame == 2 ? 1 : 0, 0);
    return out;
}

void addGlyph(AtlasBuilder& b, const std::string& prefix, const std::string& text, bool bold) {
    for (int i = 0; i < kFrames; ++i) {
        // The space skips rendering and gets a fixed blank frame, which sets its width.
        b.add(frameName(prefix, i), text == " " ? Canvas(30, 8) : glyph(text, bold, i));
    }
}

void writeAlphabet(Pack& pack) {
    AtlasBuilder b;
    for (char c = 'A'; c <= 'Z'; ++c) {
        addGlyph(b, std::string(1, c) + " bold", std::string(1, c), true);
    }
    addGlyph(b, "; bold", ";", true);
    for (char c = 'a'; c <= 'z'; ++c) {
        addGlyph(b, std::string(1, c) + " lowercase", std::string(1, c), false);
    }
    addGlyph(b, "; lowercase", ";", false);
    for (char c = 'A'; c <= 'Z'; ++c) {
        addGlyph(b, std::string(1, c) + " capital", std::string(1, c), false);
    }
    for (char c = '0'; c <= '9'; ++c) {
        addGlyph(b, std::string(1, c), std::string(1, c), false);
    }
    // Each pair is the frame prefix and the text to draw; a changed prefix renames the frames in
    // the XML.
    const std::vector<std::pair<std::string, std::string>> symbols = {
        {"space", " "},  {"exclamation point", "!"},
        {"\"", "\""},    {"#", "#"},
        {"$", "$"},      {"%", "%"},
        {"&", "&"},      {"apostraphie", "'"},
        {"(", "("},      {")", ")"},
        {"+", "+"},      {"-", "-"},
        {"period", "."}, {"question mark", "?"},
        {"@", "@"},      {"^", "^"},
        {"_", "_"}};
    for (const auto& [prefix, text] : symbols) {
        addGlyph(b, prefix, text, false);
    }
    PackedAtlas atlas = b.pack();
    writeImage(pack, "assets/images/alphabet.png", atlas.sheet);
    pack.write("assets/images/alphabet.xml", atlas.sparrowXml("alphabet.png"));
}

} // namespace

void addLetterJobs(TaskList& jobs, Pack& pack) {
    jobs.add([&pack] { writeAlphabet(pack); });
}

} // namespace content
