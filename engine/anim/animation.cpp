/*
 * Steps one animation through its frame list and reports to its controller. Time gathers in
 * timer_, and each full period moves curFrame_ by one. show and markFinished pass the result on
 * only while the controller has this animation as its current one, so one that is detached or
 * switched away changes just its own state.
 */
#include "engine/anim/animation.hpp"

#include "engine/anim/animation_controller.hpp"
#include "engine/util/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Animation::Animation(AnimationController* parent, std::string name, std::vector<int> frameList,
                     double frameRate, bool looped, bool flipX, bool flipY)
    : frames(std::move(frameList)), looped(looped), flipX(flipX), flipY(flipY), parent_(parent),
      name_(std::move(name)) {
    setFrameRate(frameRate);
}

void Animation::setFrameRate(double fps) {
    frameRate_ = std::isfinite(fps) && fps > 0 ? fps : 0;
}

int Animation::frameIndex() const {
    if (frames.empty()) {
        return -1;
    }
    // Clamped again because callers may shorten the public list after curFrame_ was set.
    return frames[size_t(std::clamp(curFrame_, 0, numFrames() - 1))];
}

bool Animation::isCurrent() const {
    return parent_ && parent_->curAnim() == this;
}

void Animation::show() {
    if (isCurrent()) {
        parent_->frameShown(*this);
    }
}

void Animation::markFinished() {
    // The old value keeps a second call from reporting the same end twice.
    bool was = finished;
    finished = true;
    if (!was && isCurrent()) {
        parent_->animationFinished(*this);
    }
}

void Animation::setCurFrame(int frame) {
    int last = numFrames() - 1;
    if (last < 0) {
        curFrame_ = 0;
        return;
    }
    bool pastEnd = frame > last;
    curFrame_ = std::clamp(frame, 0, last);
    show();
    if (pastEnd && !looped) {
        markFinished();
    }
}

void Animation::play(bool force, bool reverse, int frame) {
    if (!force && !finished && reversed == reverse) {
        paused = false;
        return;
    }
    reversed = reverse;
    paused = false;
    timer_ = 0;
    int last = numFrames() - 1;
    if (last < 0) {
        curFrame_ = 0;
        finished = true;
        return;
    }
    if (frame < 0) {
        curFrame_ = G::fxRandom().integer(0, last);
    } else {
        frame = std::min(frame, last);
        // With 5 frames, reversed from frame 1 starts at 4 - 1 = 3.
        curFrame_ = reversed ? last - frame : frame;
    }
    // At rate 0 the animation is finished at once, without passing through markFinished, so no
    // finish callback runs.
    finished = delay() == 0;
    show();
}

void Animation::stop() {
    finished = true;
    paused = true;
}

void Animation::finish() {
    paused = true;
    int last = numFrames() - 1;
    if (last >= 0) {
        curFrame_ = reversed ? 0 : last;
        show();
    }
    markFinished();
}

void Animation::update(double elapsed) {
    const double period = delay();
    if (period == 0 || finished || paused || frames.empty() || !(elapsed > 0)) {
        return;
    }
    timer_ += elapsed;
    // One long tick can show several frames: at 10 fps, 0.25 s takes two steps and leaves 0.05 s
    // in timer_.
    while (timer_ > period && !finished && !paused) {
        timer_ -= period;
        // Read again on each pass, since a frame callback may have edited the list.
        int last = numFrames() - 1;
        if (last < 0) {
            return;
        }
        bool atEnd = reversed ? curFrame_ <= 0 : curFrame_ >= last;
        if (atEnd && !looped) {
            markFinished();
            return;
        }
        if (atEnd) {
            curFrame_ = reversed ? last : 0;
        } else {
            curFrame_ += reversed ? -1 : 1;
        }
        show();
        // A frame callback may have played another animation or removed this one.
        if (!isCurrent()) {
            return;
        }
    }
}

} // namespace engine
