#pragma once

#include "engine/gfx/matrix.hpp"
#include "engine/util/geom.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Graphic;

// One image of a sprite: a region of its graphic, placed inside the source size.
struct Frame {
    std::string name; // empty for grid frames
    // Where the pixels are in the graphic. For a rotated frame this is the region as it lies in
    // the sheet, turned 90° clockwise relative to the drawn image.
    Rect region;
    // Where the drawn region's top left sits inside the source size (trimmed atlases).
    Point offset;
    Point sourceSize;
    bool rotated = false;

    // Size of the region as drawn (rotated frames swap the sheet size back).
    double drawnWidth() const { return rotated ? region.height : region.width; }
    double drawnHeight() const { return rotated ? region.width : region.height; }
};

// The frames of one graphic, by index and by name.
class FrameCollection {
public:
    // Counts itself among the graphic's users while it lives.
    explicit FrameCollection(std::shared_ptr<Graphic> parent);
    FrameCollection(const FrameCollection& other);
    FrameCollection& operator=(const FrameCollection&) = delete;
    ~FrameCollection();

    // The whole graphic as one frame.
    static std::shared_ptr<FrameCollection> single(std::shared_ptr<Graphic> graphic);
    // Cells of frameW × frameH, left to right then top to bottom; partial cells are dropped.
    static std::shared_ptr<FrameCollection> grid(std::shared_ptr<Graphic> graphic, int frameW,
                                                 int frameH);

    const std::shared_ptr<Graphic>& parent() const { return parent_; }
    int size() const { return int(frames_.size()); }
    bool empty() const { return frames_.empty(); }
    const Frame* at(int index) const {
        return index >= 0 && index < size() ? &frames_[size_t(index)] : nullptr;
    }
    // The first frame of that name, or null.
    const Frame* byName(const std::string& name) const;
    int indexOf(const std::string& name) const;
    const std::vector<Frame>& frames() const { return frames_; }

    void add(Frame frame);

private:
    std::shared_ptr<Graphic> parent_;
    std::vector<Frame> frames_;
    std::unordered_map<std::string, int> byName_;
};

} // namespace engine
