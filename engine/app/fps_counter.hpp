#pragma once

#include "engine/app/display_object.hpp"
#include "engine/util/color.hpp"

#include <deque>
#include <memory>
#include <string>

namespace engine {

class BitmapData;
class Stage;

// "FPS: n" drawn at stage pixels, counting the frames presented in the last second.
class FpsCounter : public DisplayObject {
public:
    FpsCounter(double x = 10, double y = 3, Color rgb = 0x000000);

    int currentFPS() const { return currentFps_; }
    // The alpha byte is ignored.
    Color textColor() const { return textColor_; }
    void setTextColor(Color rgb);
    std::string text() const;

    // Counts one presented frame at `nowMs` (called on every "enterFrame" once on the stage).
    void tick(double nowMs);

    std::optional<Rect> ownBounds() const override;

protected:
    void renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) override;

private:
    void redraw();

    std::deque<double> times_;
    int currentFps_ = 0;
    Color textColor_;
    std::shared_ptr<BitmapData> image_;
    int drawnFps_ = -1;
    ListenerId enterFrame_ = 0;
    Stage* listenedStage_ = nullptr;
};

} // namespace engine
