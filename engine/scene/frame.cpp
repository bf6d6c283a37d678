/*
 * Builds the frames of a graphic, as one whole-image frame or as a grid of equal cells, and finds
 * them by name. Each collection counts as one user of its graphic from construction to
 * destruction. Frames are only ever appended, so the indices kept by name stay right.
 */
#include "engine/scene/frame.hpp"

#include "engine/scene/graphic.hpp"

namespace engine {

FrameCollection::FrameCollection(std::shared_ptr<Graphic> parent) : parent_(std::move(parent)) {
    if (parent_) {
        parent_->addUser();
    }
}

// A copy needs its own count, since its destructor takes one away as well.
FrameCollection::FrameCollection(const FrameCollection& other)
    : parent_(other.parent_), frames_(other.frames_), byName_(other.byName_) {
    if (parent_) {
        parent_->addUser();
    }
}

FrameCollection::~FrameCollection() {
    if (parent_) {
        parent_->removeUser();
    }
}

std::shared_ptr<FrameCollection> FrameCollection::single(std::shared_ptr<Graphic> graphic) {
    if (!graphic) {
        return nullptr;
    }
    auto frames = std::make_shared<FrameCollection>(graphic);
    double w = graphic->width(), h = graphic->height();
    frames->add(Frame{"", {0, 0, w, h}, {0, 0}, {w, h}, false});
    return frames;
}

std::shared_ptr<FrameCollection> FrameCollection::grid(std::shared_ptr<Graphic> graphic, int frameW,
                                                       int frameH) {
    if (!graphic) {
        return nullptr;
    }
    int w = graphic->width(), h = graphic->height();
    // Width falls back to the graphic's height, then height to the width: a 64×16 strip with both
    // 0 gives four 16×16 cells.
    if (frameW <= 0) {
        frameW = h;
    }
    if (frameH <= 0) {
        frameH = frameW;
    }
    auto frames = std::make_shared<FrameCollection>(graphic);
    // Still possible when the graphic has no height; a step of 0 would keep the loops below from
    // ending.
    if (frameW <= 0 || frameH <= 0) {
        return frames;
    }
    for (int y = 0; y + frameH <= h; y += frameH) {
        for (int x = 0; x + frameW <= w; x += frameW) {
            double fw = frameW, fh = frameH;
            frames->add(Frame{"", {double(x), double(y), fw, fh}, {0, 0}, {fw, fh}, false});
        }
    }
    return frames;
}

const Frame* FrameCollection::byName(const std::string& name) const {
    auto it = byName_.find(name);
    // Points into the vector, so a later add may invalidate it.
    return it == byName_.end() ? nullptr : &frames_[size_t(it->second)];
}

int FrameCollection::indexOf(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

void FrameCollection::add(Frame frame) {
    if (!frame.name.empty()) {
        // Runs before the push, while size() is still the new frame's index; emplace keeps the
        // earlier entry when a name repeats.
        byName_.emplace(frame.name, size());
    }
    frames_.push_back(std::move(frame));
}

} // namespace engine
