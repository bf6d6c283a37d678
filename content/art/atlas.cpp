#include "art/atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

namespace {
constexpr int kPadding = 2;
constexpr int kMaxSheetWidth = 4096;
} // namespace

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
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

PackedAtlas AtlasBuilder::pack() const {
    PackedAtlas out;
    long long area = 0;
    int widest = 1;
    for (const auto& f : frames_) {
        area += static_cast<long long>(f.image.width() + kPadding) * (f.image.height() + kPadding);
        widest = std::max(widest, f.image.width() + kPadding);
    }
    int rowWidth = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.15), widest,
                              std::max(widest, kMaxSheetWidth));
    int x = 0, y = 0, rowHeight = 0, usedWidth = 1;
    for (const auto& f : frames_) {
        if (x > 0 && x + f.image.width() > rowWidth) {
            x = 0;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        out.frames.push_back({f.name, x, y, f.image.width(), f.image.height()});
        x += f.image.width() + kPadding;
        usedWidth = std::max(usedWidth, x - kPadding);
        rowHeight = std::max(rowHeight, f.image.height());
    }
    out.sheet = Canvas(usedWidth, std::max(1, y + rowHeight));
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        out.sheet.draw(frames_[i].image, out.frames[i].x, out.frames[i].y);
    }
    return out;
}

std::string PackedAtlas::sparrowXml(const std::string& imageFile) const {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << xmlEscape(imageFile) << "\">\n";
    for (const auto& f : frames) {
        xml << "\t<SubTexture name=\"" << xmlEscape(f.name) << "\" x=\"" << f.x << "\" y=\"" << f.y
            << "\" width=\"" << f.w << "\" height=\"" << f.h << "\"/>\n";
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

Canvas gridSheet(const std::vector<Canvas>& cells, int columns) {
    if (cells.empty()) {
        return Canvas(1, 1);
    }
    int cw = cells[0].width(), ch = cells[0].height();
    int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Canvas sheet(cw * columns, ch * rows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        sheet.draw(cells[i], static_cast<int>(i % columns) * cw,
                   static_cast<int>(i / columns) * ch);
    }
    return sheet;
}

} // namespace content
