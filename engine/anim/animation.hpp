#pragma once

#include <string>
#include <vector>

namespace engine {

class AnimationController;

// A named run of frames of one sprite, advanced by its controller.
class Animation {
public:
    Animation(AnimationController* parent, std::string name, std::vector<int> frames,
              double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);

    const std::string& name() const { return name_; }
    double frameRate() const { return frameRate_; }
    // 0 (also for NaN or a negative rate) holds the current frame.
    void setFrameRate(double fps);
    // Seconds per frame; 0 when the rate is 0.
    double delay() const { return frameRate_ > 0 ? 1.0 / frameRate_ : 0; }

    // Collection indices in the order shown. Callers may edit the list or swap it with another
    // animation's; indices the collection does not have show nothing new.
    std::vector<int> frames;
    int numFrames() const { return int(frames.size()); }
    // Position in `frames`.
    int curFrame() const { return curFrame_; }
    // Clamped into the list; past the end of a non-looping animation it shows the last frame
    // and the animation is finished.
    void setCurFrame(int frame);
    // The collection index shown now; -1 when the list is empty.
    int frameIndex() const;

    bool looped;
    bool flipX;
    bool flipY;
    // A fresh animation counts as finished and paused until it is played.
    bool finished = true;
    bool paused = true;
    bool reversed = false;

    // Without `force`, an animation that is running (not finished) in the asked direction goes
    // on as it is; otherwise it starts again at `frame` (counted from the end when reversed,
    // clamped to the last frame, negative for a random one).
    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart() { play(true, reversed, 0); }
    void pause() { paused = true; }
    void resume() { paused = false; }
    // Finished and paused where it is.
    void stop();
    // Jumps to the end (the first frame when reversed) and stops there.
    void finish();
    // Advances by whole frame periods; a non-looping animation finishes once its last frame
    // has shown for one period.
    void update(double elapsed);

    // The controller forgets this animation (replaced or removed); it then no longer reports.
    void detach() { parent_ = nullptr; }

private:
    void show();
    void markFinished();
    bool isCurrent() const;

    AnimationController* parent_;
    std::string name_;
    double frameRate_ = 30;
    int curFrame_ = 0;
    double timer_ = 0;
};

} // namespace engine
