#include "engine/anim/animation_controller.hpp"

#include "engine/anim/frame_lookup.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"

#include <algorithm>

namespace engine {

namespace {
const std::string kNoName;
} // namespace

AnimationController::~AnimationController() {
    for (auto& [name, animation] : animations_) {
        animation->detach();
    }
    if (current_) {
        current_->detach();
    }
}

std::vector<int> AnimationController::validIndices(const std::vector<int>& indices) const {
    int count = numFrames();
    std::vector<int> valid;
    valid.reserve(indices.size());
    for (int i : indices) {
        if (i >= 0 && i < count) {
            valid.push_back(i);
        }
    }
    return valid;
}

Animation* AnimationController::store(const std::string& name, std::vector<int> frames,
                                      double frameRate, bool looped, bool flipX, bool flipY) {
    if (frames.empty()) {
        return nullptr;
    }
    auto animation =
        std::make_shared<Animation>(this, name, std::move(frames), frameRate, looped, flipX, flipY);
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        order_.push_back(name);
        animations_.emplace(name, animation);
    } else {
        // A replaced animation that is playing keeps playing until the next play.
        if (it->second != current_) {
            it->second->detach();
        }
        it->second = animation;
    }
    return animation.get();
}

Animation* AnimationController::add(const std::string& name, const std::vector<int>& indices,
                                    double frameRate, bool looped, bool flipX, bool flipY) {
    return store(name, validIndices(indices), frameRate, looped, flipX, flipY);
}

Animation* AnimationController::addByPrefix(const std::string& name, const std::string& prefix,
                                            double frameRate, bool looped, bool flipX, bool flipY) {
    const auto& frames = sprite_.frames();
    if (!frames) {
        return nullptr;
    }
    return store(name, framesByPrefix(*frames, prefix), frameRate, looped, flipX, flipY);
}

Animation* AnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                             const std::vector<int>& indices,
                                             const std::string& postfix, double frameRate,
                                             bool looped, bool flipX, bool flipY) {
    const auto& frames = sprite_.frames();
    if (!frames) {
        return nullptr;
    }
    return store(name, framesByIndices(*frames, prefix, indices, postfix), frameRate, looped, flipX,
                 flipY);
}

bool AnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    Animation* animation = getByName(name);
    const auto& frames = sprite_.frames();
    if (!animation || !frames) {
        return false;
    }
    std::vector<int> more = framesByPrefix(*frames, prefix);
    animation->frames.insert(animation->frames.end(), more.begin(), more.end());
    return !more.empty();
}

void AnimationController::remove(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        return;
    }
    if (it->second == current_) {
        current_.reset();
    }
    it->second->detach();
    animations_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), name));
}

void AnimationController::destroyAnimations() {
    for (auto& [name, animation] : animations_) {
        animation->detach();
    }
    if (current_) {
        current_->detach();
    }
    animations_.clear();
    order_.clear();
    current_.reset();
}

void AnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        warnOnce("animation-unknown:" + name, "no animation named \"" + name + "\" to play");
        return;
    }
    if (current_ && current_ != it->second) {
        if (current_->name() != name) {
            current_->stop();
        }
        // A replaced animation that was still playing is let go now.
        if (getByName(current_->name()) != current_.get()) {
            current_->detach();
        }
    }
    current_ = it->second;
    auto keep = current_;
    keep->play(force, reversed, frame);
}

void AnimationController::pause() {
    if (current_) {
        current_->pause();
    }
}

void AnimationController::resume() {
    if (current_) {
        current_->resume();
    }
}

void AnimationController::stop() {
    if (current_) {
        current_->stop();
    }
}

void AnimationController::finish() {
    if (current_) {
        auto keep = current_;
        keep->finish();
    }
}

Animation* AnimationController::getByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

const std::string& AnimationController::name() const {
    return current_ ? current_->name() : kNoName;
}

int AnimationController::frameIndex() const {
    return sprite_.frameIndex();
}

void AnimationController::setFrameIndex(int index) {
    if (index < 0 || index >= numFrames()) {
        return;
    }
    sprite_.setFrameIndex(index);
    if (callback) {
        auto fn = callback;
        fn(name(), current_ ? current_->curFrame() : 0, index);
    }
}

int AnimationController::numFrames() const {
    return sprite_.numFrames();
}

void AnimationController::update(double elapsed) {
    if (current_) {
        auto keep = current_;
        keep->update(elapsed);
    }
}

void AnimationController::frameShown(const Animation& animation) {
    int index = animation.frameIndex();
    sprite_.setFrameIndex(index);
    if (callback) {
        auto fn = callback;
        fn(animation.name(), animation.curFrame(), index);
    }
}

void AnimationController::animationFinished(const Animation& animation) {
    if (finishCallback) {
        auto fn = finishCallback;
        fn(animation.name());
    }
}

} // namespace engine
