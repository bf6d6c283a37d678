/*
 * Holds a sprite's animations, runs the current one and carries its frames to the sprite.
 * Animations come from the adders or, on demand, from a shared book, which is given up at the
 * first change. update drives the current animation, which calls back into frameShown and
 * animationFinished; these run user callbacks that may play, replace or remove animations. For
 * that reason the calls that can trigger them hold their own reference to the animation.
 */
#include "engine/anim/animation_controller.hpp"

#include "engine/anim/frame_lookup.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"

#include <algorithm>

namespace engine {

namespace {
// name() returns a reference, so the case without a current animation needs a string that outlives
// the call.
const std::string kNoName;
} // namespace

// Animations hold a plain pointer to this controller and may outlive it through another shared
// reference, so each is detached. current_ is handled separately because a replaced animation can
// still be playing after it has left the map.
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

// Fills the mutable map from a const method: the first request for a name in the book makes this
// sprite's own copy, and later ones find it. The returned pointer refers to the map's element, so
// it survives later insertions but not the removal of that name.
const std::shared_ptr<Animation>* AnimationController::lookup(const std::string& name) const {
    if (auto it = animations_.find(name); it != animations_.end()) {
        return &it->second;
    }
    const AnimationSpec* spec = book_ ? book_->find(name) : nullptr;
    if (!spec) {
        return nullptr;
    }
    auto animation = std::make_shared<Animation>(const_cast<AnimationController*>(this), spec->name,
                                                 spec->frames, spec->frameRate, spec->looped,
                                                 spec->flipX, spec->flipY);
    return &animations_.emplace(name, std::move(animation)).first->second;
}

void AnimationController::unshare() {
    if (!book_) {
        return;
    }
    // Keeps the specs alive for the loop below while book_ is already empty.
    const auto book = std::move(book_);
    book_.reset();
    order_.clear();
    for (const AnimationSpec& spec : book->specs()) {
        order_.push_back(spec.name);
        // An animation already copied out stays as it is, because it may be playing or have been
        // edited by a caller. Only the missing ones are built.
        if (!animations_.count(spec.name)) {
            animations_.emplace(spec.name, std::make_shared<Animation>(this, spec.name, spec.frames,
                                                                       spec.frameRate, spec.looped,
                                                                       spec.flipX, spec.flipY));
        }
    }
}

void AnimationController::useBook(std::shared_ptr<const AnimationBook> book) {
    // Must come before the assignment, since it also resets book_. Nothing is current afterwards
    // until the next play.
    destroyAnimations();
    book_ = std::move(book);
}

bool AnimationController::exists(const std::string& name) const {
    return animations_.count(name) != 0 || (book_ && book_->find(name));
}

std::vector<std::string> AnimationController::getNameList() const {
    // With a book in use order_ is empty, so the names come from the specs, including those not
    // copied out yet.
    if (!book_) {
        return order_;
    }
    std::vector<std::string> names;
    names.reserve(book_->specs().size());
    for (const AnimationSpec& spec : book_->specs()) {
        names.push_back(spec.name);
    }
    return names;
}

Animation* AnimationController::store(const std::string& name, std::vector<int> frames,
                                      double frameRate, bool looped, bool flipX, bool flipY) {
    // Checked before unshare, so an add without usable frames leaves the book in use.
    if (frames.empty()) {
        return nullptr;
    }
    unshare();
    auto animation =
        std::make_shared<Animation>(this, name, std::move(frames), frameRate, looped, flipX, flipY);
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        // Only a new name is appended; a replacement keeps its old place in the name list.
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
    // Done first, so the frames are appended to an animation in the sprite's own list and the
    // shared book stays unchanged.
    unshare();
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
    unshare();
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        return;
    }
    // Clearing current_ ends playback without the finish callback, and the sprite is not told to
    // change its frame.
    if (it->second == current_) {
        current_.reset();
    }
    it->second->detach();
    animations_.erase(it);
    // After unshare, order_ and the map hold the same names, so the search finds an entry here.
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
    book_.reset();
    current_.reset();
}

void AnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    const std::shared_ptr<Animation>* found = lookup(name);
    if (!found) {
        warnOnce("animation-unknown:" + name, "no animation named \"" + name + "\" to play");
        return;
    }
    // A copy of the shared pointer, so the animation no longer depends on its map entry.
    const std::shared_ptr<Animation> next = *found;
    if (current_ && current_ != next) {
        // Under the same name, current_ is the replaced animation; it is not stopped, only
        // detached below.
        if (current_->name() != name) {
            current_->stop();
        }
        // A replaced animation that was still playing is let go now.
        if (getByName(current_->name()) != current_.get()) {
            current_->detach();
        }
    }
    // Set before playing, because an animation reports its frames only while it is the current
    // one.
    current_ = next;
    // The first frame's callback may remove this animation or play another. This reference keeps
    // the object alive until its own play has returned.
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
    const std::shared_ptr<Animation>* found = lookup(name);
    return found ? found->get() : nullptr;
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
        // The callback may assign a new function to `callback` while it runs, so a copy is called.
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
    // Reached through markFinished, so it runs for a natural end and for finish(), but not for
    // stop().
    if (finishCallback) {
        auto fn = finishCallback;
        fn(animation.name());
    }
}

} // namespace engine
