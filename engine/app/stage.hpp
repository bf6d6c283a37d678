#pragma once

#include "engine/app/display_sprite.hpp"

namespace engine {

// The top of the display list: the window's drawable area in pixels and the frame-rate cap.
class Stage : public DisplaySprite {
public:
    Stage(int width = 1280, int height = 720) : width_(width), height_(height) {}

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Sets the size; the caller dispatches "resize".
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // Frames per second the loop is capped to, 1..800; zero, negative or NaN counts as 60.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    bool fullScreen() const { return fullScreen_; }
    void setFullScreenFlag(bool on) { fullScreen_ = on; }

protected:
    Stage* asStage() override { return this; }

private:
    int width_;
    int height_;
    double frameRate_ = 60;
    bool fullScreen_ = false;
};

} // namespace engine
