/*
 * Packs separate images into one sheet, row by row in the order they were added, and describes the
 * result as XML or plain text. Packing measures the frames, picks a row width from their total
 * area, places them and only then draws, since the sheet's size is not known earlier. Both text
 * writers read the rectangles that packing leaves in the atlas. The grid sheet is independent of
 * this: it lays out equal cells and records no positions.
 */
#include "art/atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

namespace {
constexpr int kPadding = 2;
// Not a hard limit: a single frame wider than this widens the rows to fit it.
constexpr int kMaxSheetWidth = 4096;
} // namespace

// Works character by character on the input, so the ampersand of an inserted entity is not escaped
// again: a<b becomes a&lt;b. Apostrophes pass unchanged, which suits attributes written in double
// quotes.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string frameName(const std::string& prefix, int index) {
    char digits[16];
    // Four digits are a minimum: 7 gives 0007, while 12345 keeps all five.
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

namespace {

// The smallest rectangle holding every pixel that is not fully transparent (1×1 when none is).
FrameRect visibleRect(const Canvas& image) {
    const int w = image.width(), h = image.height();
    // The bounds start inverted, so the first visible pixel sets all four, and right stays -1 if
    // there is none.
    int left = w, top = h, right = -1, bottom = -1;
    const auto& px = image.pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel with alpha last: pixel (2, 1) of an image 10 wide has its alpha
            // at index 51.
            if (px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    FrameRect r;
    if (right < 0) {
        r.w = r.h = 1;
        return r;
    }
    r.left = left;
    r.top = top;
    // Both edges are inclusive, hence the 1: columns 3 to 7 are 5 wide.
    r.w = right - left + 1;
    r.h = bottom - top + 1;
    return r;
}

} // namespace

PackedAtlas AtlasBuilder::pack(bool trim) const {
    PackedAtlas out;
    std::vector<FrameRect> kept;
    kept.reserve(frames_.size());
    for (const auto& f : frames_) {
        FrameRect r;
        if (trim) {
            r = visibleRect(f.image);
        } else {
            r.w = f.image.width();
            r.h = f.image.height();
        }
        r.name = f.name;
        r.fullW = f.image.width();
        r.fullH = f.image.height();
        kept.push_back(r);
    }
    long long area = 0;
    int widest = 1;
    for (const auto& r : kept) {
        area += static_cast<long long>(r.w + kPadding) * (r.h + kPadding);
        widest = std::max(widest, r.w + kPadding);
    }
    // Aims at a roughly square sheet. Ten 30×30 frames have a padded area of 10240, so rows are
    // 116 wide and hold three frames, for a sheet of 94×126. The upper bound is never below
    // widest, as std::clamp requires.
    int rowWidth = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.15), widest,
                              std::max(widest, kMaxSheetWidth));
    int x = 0, y = 0, rowHeight = 0, usedWidth = 1;
    for (auto& r : kept) {
        // The test on x places a row's first frame without a width check, so no empty row can
        // arise.
        if (x > 0 && x + r.w > rowWidth) {
            x = 0;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + kPadding;
        usedWidth = std::max(usedWidth, x - kPadding);
        rowHeight = std::max(rowHeight, r.h);
    }
    // Without frames the sheet is still 1×1.
    out.sheet = Canvas(usedWidth, std::max(1, y + rowHeight));
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const FrameRect& r = kept[i];
        out.sheet.drawRegion(frames_[i].image, r.left, r.top, r.w, r.h, r.x, r.y);
    }
    // Moved only after drawing, which still reads the rectangles; they stay in the order of
    // frames_.
    out.frames = std::move(kept);
    return out;
}

std::string PackedAtlas::sparrowXml(const std::string& imageFile) const {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << xmlEscape(imageFile) << "\">\n";
    for (const auto& f : frames) {
        xml << "\t<SubTexture name=\"" << xmlEscape(f.name) << "\" x=\"" << f.x << "\" y=\"" << f.y
            << "\" width=\"" << f.w << "\" height=\"" << f.h << "\"";
        if (f.trimmed()) {
            // The offsets are negated because they place the full frame relative to the trimmed
            // one: 3 columns cut on the left give frameX -3.
            xml << " frameX=\"" << -f.left << "\" frameY=\"" << -f.top << "\" frameWidth=\""
                << f.fullW << "\" frameHeight=\"" << f.fullH << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

std::string PackedAtlas::packerText() const {
    std::ostringstream txt;
    for (const auto& f : frames) {
        txt << f.name << " = " << f.x << " " << f.y << " " << f.w << " " << f.h << "\n";
    }
    return txt.str();
}

// The first cell's size sets the grid for all of them, and columns must be above zero.
Canvas gridSheet(const std::vector<Canvas>& cells, int columns) {
    if (cells.empty()) {
        return Canvas(1, 1);
    }
    int cw = cells[0].width(), ch = cells[0].height();
    // Rounds up, so 7 cells in 3 columns take 3 rows.
    int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Canvas sheet(cw * columns, ch * rows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        sheet.draw(cells[i], static_cast<int>(i % columns) * cw,
                   static_cast<int>(i / columns) * ch);
    }
    return sheet;
}

} // namespace content
