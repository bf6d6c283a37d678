#pragma once

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_book.hpp"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;

// The animations of one sprite (`sprite.animation()`) and the one playing.
class AnimationController {
public:
    explicit AnimationController(Sprite& sprite) : sprite_(sprite) {}
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;
    ~AnimationController();

    // Each adder replaces an animation of the same name and returns the new one, or null (and
    // nothing changes) when no frame qualifies.

    // Collection indices in the given order, repeats allowed; indices out of range are dropped.
    Animation* add(const std::string& name, const std::vector<int>& indices, double frameRate = 30,
                   bool looped = true, bool flipX = false, bool flipY = false);
    // Frames whose names start with `prefix`, ordered by the number after it.
    Animation* addByPrefix(const std::string& name, const std::string& prefix,
                           double frameRate = 30, bool looped = true, bool flipX = false,
                           bool flipY = false);
    // Per number, the frame named prefix + number (leading zeros allowed) + postfix.
    Animation* addByIndices(const std::string& name, const std::string& prefix,
                            const std::vector<int>& indices, const std::string& postfix,
                            double frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    // Adds the frames of another prefix to the end of an existing animation; false when there
    // is no such animation or no such frame.
    bool appendByPrefix(const std::string& name, const std::string& prefix);
    void remove(const std::string& name);
    // Forgets every animation (new frames, destroy).
    void destroyAnimations();
    // Replaces every animation by the book's, which must be built from the frames the sprite
    // shows. The sprite copies an animation out of the book only when it first plays or reads
    // it, and takes its own copy of all of them when it first adds, appends or removes one.
    void useBook(std::shared_ptr<const AnimationBook> book);

    // An unknown name changes nothing (warned once per name). Another running animation is
    // stopped first. See Animation::play for the rest.
    void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void pause();
    void resume();
    void stop();
    void finish();

    // The animation playing, or null.
    Animation* curAnim() const { return current_.get(); }
    Animation* getByName(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> getNameList() const;
    // True without a current animation.
    bool finished() const { return !current_ || current_->finished; }
    bool paused() const { return !current_ || current_->paused; }
    // "" without a current animation.
    const std::string& name() const;

    // The collection index the sprite shows; setting it shows that frame directly.
    int frameIndex() const;
    void setFrameIndex(int index);
    // Frames of the sprite's collection.
    int numFrames() const;
    // Flips of the current animation, XOR-ed with the sprite's own.
    bool flipX() const { return current_ && current_->flipX; }
    bool flipY() const { return current_ && current_->flipY; }

    // Runs whenever the current animation shows a frame: (animation name, position in the
    // animation, collection index).
    std::function<void(const std::string&, int, int)> callback;
    // Runs when the current animation reaches its end (not on stop or when switched away).
    std::function<void(const std::string&)> finishCallback;

    // Advances the current animation (the sprite's update).
    void update(double elapsed);

    // From the animations.
    void frameShown(const Animation& animation);
    void animationFinished(const Animation& animation);

private:
    Animation* store(const std::string& name, std::vector<int> frames, double frameRate,
                     bool looped, bool flipX, bool flipY);
    std::vector<int> validIndices(const std::vector<int>& indices) const;
    // The animation of that name, copied out of the book when needed.
    const std::shared_ptr<Animation>* lookup(const std::string& name) const;
    // Copies every animation still in the book into the sprite's own list and drops the book.
    void unshare();

    Sprite& sprite_;
    // While a book is in use, `animations_` holds the ones copied out of it so far and `order_`
    // is empty.
    mutable std::unordered_map<std::string, std::shared_ptr<Animation>> animations_;
    std::vector<std::string> order_;
    std::shared_ptr<const AnimationBook> book_;
    std::shared_ptr<Animation> current_;
};

} // namespace engine
