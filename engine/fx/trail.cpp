/*
 * Draws fading copies of a sprite at its recent places. The constructor makes the ghosts up front,
 * hidden and with fixed alphas; update counts frames and, when the delay is reached, record stores
 * a snapshot at the front of the queue and copies snapshot i onto ghost i. Each ghost thus keeps
 * its alpha while older poses move down the line.
 */
#include "engine/fx/trail.hpp"

#include <algorithm>

namespace engine {

Trail::Trail(std::shared_ptr<Sprite> target, std::shared_ptr<Graphic> graphic, int length,
             int delayUpdates, double alpha, double diff)
    : delay(delayUpdates), target_(std::move(target)), graphic_(std::move(graphic)),
      length_(std::max(0, length)) {
    // With 0.4 and 0.05, ghost 0 gets 0.4, ghost 1 gets 0.35 and ghost 7 about 0.05.
    double ghostAlpha = alpha;
    for (int i = 0; i < length_; ++i) {
        auto ghost = std::make_shared<Sprite>();
        if (graphic_) {
            ghost->loadGraphic(graphic_);
        } else if (target_) {
            ghost->setFrames(target_->frames());
            ghost->antialiasing = target_->antialiasing;
        }
        if (target_) {
            ghost->scrollFactor = target_->scrollFactor;
        }
        // Hidden until record gives the ghost a place.
        ghost->active = false;
        ghost->exists = false;
        ghost->setAlpha(ghostAlpha);
        ghostAlpha -= diff;
        add(ghost);
    }
}

void Trail::setColor(Color rgb) {
    color_ = rgb;
    for (const auto& ghost : members()) {
        if (ghost) {
            ghost->setColor(rgb);
        }
    }
}

void Trail::resetTrail() {
    records_.clear();
    counter_ = 0;
    for (const auto& ghost : members()) {
        if (ghost) {
            ghost->exists = false;
        }
    }
}

void Trail::record() {
    const Sprite& t = *target_;
    // The target's offset is already taken off the stored position. A flip of the sprite and one
    // of its animation cancel out, hence the != on each axis.
    records_.push_front({{t.x - t.offset.x, t.y - t.offset.y},
                         t.angle,
                         t.scale,
                         t.frameIndex(),
                         t.flipX != t.animation().flipX(),
                         t.flipY != t.animation().flipY()});
    // One snapshot is added per call, so dropping one is enough to hold the limit.
    if (int(records_.size()) > length_) {
        records_.pop_back();
    }
    const auto& ghosts = members();
    // Early on there are fewer records than ghosts: after the first snapshot only ghost 0 is
    // touched.
    for (size_t i = 0; i < records_.size() && i < ghosts.size(); ++i) {
        Sprite* ghost = ghosts[i].get();
        if (!ghost) {
            continue;
        }
        const Record& r = records_[i];
        if (xEnabled) {
            ghost->x = r.position.x;
        }
        if (yEnabled) {
            ghost->y = r.position.y;
        }
        if (rotationsEnabled) {
            ghost->angle = r.angle;
        }
        if (scalesEnabled) {
            ghost->scale = r.scale;
        }
        if (!graphic_ && ghost->frames() != t.frames()) {
            ghost->setFrames(t.frames()); // the target got new frames since
        }
        if (framesEnabled && !graphic_ && r.frame >= 0) {
            ghost->setFrameIndex(r.frame);
        }
        ghost->flipX = r.flipX;
        ghost->flipY = r.flipY;
        // A ghost faded to nothing is never drawn.
        ghost->exists = ghost->alpha() > 0;
    }
}

void Trail::update(double elapsed) {
    // A delay of 3 records on the 3rd and 6th update; 1 or less records on each. record relies on
    // the target check made here.
    if (target_ && length_ > 0 && ++counter_ >= delay) {
        counter_ = 0;
        record();
    }
    TypedGroup<Sprite>::update(elapsed);
}

void Trail::destroy() {
    records_.clear();
    target_.reset();
    TypedGroup<Sprite>::destroy();
}

} // namespace engine
