#pragma once

#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/quad.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/scene/basic.hpp"
#include "engine/scene/object.hpp"
#include "engine/util/color.hpp"
#include "engine/util/geom.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Renderer;

enum class FollowStyle {
    LOCKON,       // the target's box stays in a box of its own size near the centre
    NO_DEAD_ZONE, // the target's midpoint stays at the centre
};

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

    // Following: each update the view moves so that the target's box lies in the deadzone,
    // reaching it at once when followLerp is at its maximum, else by a share of the distance.
    // A null target stops following.
    std::shared_ptr<Object> target;
    Point targetOffset;
    FollowStyle style = FollowStyle::LOCKON;
    // In view units; null: keep the target's midpoint at the centre.
    std::optional<Rect> deadzone;
    // The lerp defaults to the maximum, 60 / update rate (snap).
    void follow(std::shared_ptr<Object> target, FollowStyle style = FollowStyle::LOCKON,
                std::optional<double> lerp = std::nullopt);
    double followLerp() const { return followLerp_; }
    // Clamped to 0 .. 60 / update rate; NaN gives 0 (never scrolls).
    void setFollowLerp(double lerp);
    // The largest lerp: 60 / the game's update rate.
    static double maxFollowLerp();
    // Centres the view on a world point at once.
    void focusOn(Point point);

    // Effects, advanced by update. Each callback runs once, when its effect ends.
    // A flash is ignored while one runs unless forced.
    void flash(Color color = Color::WHITE, double duration = 1,
               std::function<void()> onComplete = nullptr, bool force = false);
    // Out: the colour covers the view and stays until the camera is reset or stopFX; in: it
    // uncovers the view. Ignored while a fade runs unless forced.
    void fade(Color color = Color::BLACK, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    // Jolts the image by up to intensity × size (× zoom) each frame; a running shake is kept
    // when not forced.
    void shake(double intensity = 0.05, double duration = 0.5,
               std::function<void()> onComplete = nullptr, bool force = true, Axes axes = Axes::XY);
    void stopFX();
    double flashAlpha() const { return flash_.alpha; }
    double fadeAlpha() const { return fade_.alpha; }
    bool shaking() const { return shake_.duration > 0; }

    // A point of the game area (game units) to the world, for objects with scroll factor 1:
    // the inverse of the position, the zoom about the centre and the scroll. The angle is
    // ignored.
    Point screenToWorld(Point screen) const;
    Point worldToScreen(Point world) const;

    // Follow, flash, fade, shake, in that order; called once per frame by the game.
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
    // The finished image of the last frame; made now, on the renderer of that frame, when the
    // frame drew the camera straight onto its target.
    const RenderTarget& finalImage();
    // Where the finished image goes on the game area (before the stage scale).
    Matrix compositeMatrix() const;

    // How a frame brings the camera onto its target.
    enum class Path {
        Skip,     // nothing to show
        Straight, // drawn straight onto the target, clipped to the camera's rectangle
        Filtered, // through its image and the filters, the last pass onto the target
        Image,    // through its image, composited
    };
    // `toTarget` maps image pixels to the target's, `alpha` is the composite's. Straight only
    // where it shows the pixels the image would: a whole-pixel move, no turn, full alpha, and
    // a background that hides what lies below or quads that blend normally.
    Path pathOnto(const Matrix& toTarget, double alpha) const;
    // The part of the frame done before the composites (the image, for Filtered and Image).
    void renderFor(Renderer& renderer, Path path);
    // Onto the current target: the composite, the straight draw or the last filter pass.
    void composite(Renderer& renderer, Path path, const Matrix& toTarget, double alpha);

protected:
    // Flash and fade overlays, drawn over the objects in image pixels.
    virtual void drawOverlays(Renderer& renderer);

private:
    struct Flash {
        Color color;
        double duration = 0;
        double alpha = 0;
        std::function<void()> onComplete;
    };
    struct Fade {
        Color color;
        double duration = 0;
        double alpha = 0;
        bool fadeIn = false;
        bool completed = true;
        std::function<void()> onComplete;
    };
    struct Shake {
        double intensity = 0;
        double duration = 0;
        Axes axes = Axes::XY;
        std::function<void()> onComplete;
    };

    void updateFollow();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    void overlay(Renderer& renderer, Color color, double alpha);
    bool filtering() const;
    bool hasOverlays() const;
    int imageWidth(const Renderer& renderer) const;
    int imageHeight(const Renderer& renderer) const;
    // Background, quads and overlays into image_; with `skipLastPass` the last filter pass is
    // left for the composite.
    void renderImage(Renderer& renderer, bool skipLastPass);
    GraphicsShader* lastFilterShader() const;
    // The whole view in one colour, in image pixels.
    Quad coverQuad(Color color, double alpha) const;

    double followLerp_ = 1;
    Point scrollTarget_;
    Flash flash_;
    Fade fade_;
    Shake shake_;
    FilterList filters_;
    double pixelScale_ = 1;
    std::vector<Quad> quads_;
    std::vector<std::shared_ptr<const void>> keepAlive_;
    RenderTarget image_{"camera"};
    RenderTarget filterImages_[2] = {RenderTarget{"camera-filter-a"},
                                     RenderTarget{"camera-filter-b"}};
    const RenderTarget* final_ = &image_;
    // Set when the last frame did not leave the finished image in final_.
    bool imageStale_ = false;
    Renderer* lastRenderer_ = nullptr;
    // Frames in a row that needed no image; past a few seconds its GL objects are given back.
    int framesWithoutImage_ = 0;
};

} // namespace engine
