#pragma once

#include "engine/app/display_object.hpp"

#include <memory>

namespace engine {

class BitmapData;

enum class PixelSnapping { NEVER, AUTO, ALWAYS };

// A bitmap on the display list, drawn in stage pixels.
class DisplayBitmap : public DisplayObject {
public:
    explicit DisplayBitmap(std::shared_ptr<BitmapData> bitmapData = nullptr,
                           PixelSnapping snapping = PixelSnapping::AUTO, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { bitmapData_ = std::move(data); }

    bool smoothing = false;
    PixelSnapping pixelSnapping = PixelSnapping::AUTO;

    std::optional<Rect> ownBounds() const override;
    void drawOnCpu(CpuCanvas& canvas, const Matrix& matrix, double alpha) const override;
    // Setting a size scales the drawn bitmap to it.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

protected:
    void renderSelf(Renderer& renderer, const Matrix& matrix, double alpha) override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
};

} // namespace engine
