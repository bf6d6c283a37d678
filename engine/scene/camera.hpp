#pragma once

#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/quad.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/scene/basic.hpp"
#include "engine/util/color.hpp"
#include "engine/util/geom.hpp"

#include <memory>
#include <vector>

namespace engine {

class Renderer;

// A view of the world drawn into its own image, then composited onto the game at (x, y).
class Camera : public Basic {
public:
    // A width or height of 0 takes the game's size.
    Camera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 1);

    double x, y; // position on the game area
    int width, height;
    double zoom;
    double angle = 0; // degrees about the camera's centre
    double alpha = 1;
    Color bgColor = Color::BLACK; // alpha 0: transparent
    Point scroll;
    bool filtersEnabled = true;
    // Moves the composited image without moving the view (shake).
    Point renderOffset;

    // The cameras objects without their own draw on (the game's list).
    static const CameraVector& defaultCameras();
    static void setDefaultCameras(CameraVector cameras);

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters) { filters_ = std::move(filters); }

    // Follow, scroll limits and effects hook in here; called once per frame by the game.
    void update(double elapsed) override;

    // World-after-scroll units to pixels of the camera image: zoom about the centre, then the
    // stage scale.
    Matrix viewMatrix() const;
    double pixelScale() const { return pixelScale_; }
    void setPixelScale(double scale) { pixelScale_ = scale > 0 ? scale : 1; }

    // Adds a quad given in world-after-scroll units; `keepAlive` holds what the quad points into
    // until the frame is rendered.
    void drawQuad(Quad quad, std::shared_ptr<const void> keepAlive = nullptr);
    // Keeps something a queued quad points into alive until the frame is rendered.
    void retain(std::shared_ptr<const void> object);
    // Fills the camera's whole view (substate backgrounds, flashes).
    void fill(Color argb);
    void clearDrawList();
    size_t drawListSize() const { return quads_.size(); }

    // Draws the image: background, quads, overlays, filters. The result is finalImage().
    void render(Renderer& renderer);
    const RenderTarget& finalImage() const { return *final_; }
    // Where the finished image goes on the game area (before the stage scale).
    Matrix compositeMatrix() const;

protected:
    // Flash and fade overlays, drawn over the objects in image pixels.
    virtual void drawOverlays(Renderer&) {}

private:
    FilterList filters_;
    double pixelScale_ = 1;
    std::vector<Quad> quads_;
    std::vector<std::shared_ptr<const void>> keepAlive_;
    RenderTarget image_{"camera"};
    RenderTarget filterImages_[2] = {RenderTarget{"camera-filter-a"},
                                     RenderTarget{"camera-filter-b"}};
    const RenderTarget* final_ = &image_;
};

} // namespace engine
