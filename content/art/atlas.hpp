#pragma once

#include "art/canvas.hpp"

#include <string>
#include <vector>

namespace content {

struct FrameRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // Where the kept rectangle lies in the drawn frame, and the drawn frame's size.
    int left = 0, top = 0, fullW = 0, fullH = 0;
    bool trimmed() const { return left != 0 || top != 0 || w != fullW || h != fullH; }
};

// Frames packed into one sheet, in the order they were added.
struct PackedAtlas {
    Canvas sheet;
    std::vector<FrameRect> frames;

    // `<TextureAtlas>` description for the image file name.
    std::string sparrowXml(const std::string& imageFile) const;
    // One `name = x y w h` line per frame.
    std::string packerText() const;
};

// Collects named frames and packs them row by row.
class AtlasBuilder {
public:
    void add(std::string name, Canvas image) {
        frames_.push_back({std::move(name), std::move(image)});
    }
    bool empty() const { return frames_.empty(); }
    // `trim` keeps only each frame's visible pixels, the Sparrow way (frameX, frameY,
    // frameWidth, frameHeight), so empty margins take no room in the sheet.
    PackedAtlas pack(bool trim = false) const;

private:
    struct Entry {
        std::string name;
        Canvas image;
    };
    std::vector<Entry> frames_;
};

// Frames cut left to right, then top to bottom, from equal cells.
Canvas gridSheet(const std::vector<Canvas>& cells, int columns);

std::string xmlEscape(const std::string& text);

// Sparrow frame name: prefix + 4-digit counter.
std::string frameName(const std::string& prefix, int index);

} // namespace content
