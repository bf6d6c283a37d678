#pragma once

#include "engine/input/edge_tracker.hpp"
#include "engine/util/geom.hpp"

#include <functional>

union SDL_Event;

namespace engine {

class Camera;
class Object;

// The pointer and its left button. SDL reports window pixels; the game and camera layers install
// the conversions to game units and to world positions (both identity until then).
class Mouse {
public:
    using Conversion = std::function<Point(Point)>;

    Mouse();

    // The cursor shows through SDL_ShowCursor once a video subsystem exists.
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // Window pixels, as SDL reported them.
    Point windowPosition() const { return window_; }
    // Game units (the logical screen).
    Point screenPosition() const;
    double screenX() const { return screenPosition().x; }
    double screenY() const { return screenPosition().y; }
    // World position on the main camera.
    Point worldPosition() const;
    double x() const { return worldPosition().x; }
    double y() const { return worldPosition().y; }

    // Left button, with the keyboard's edge rules.
    bool pressed() const { return button_.pressed(0); }
    bool justPressed() const { return button_.justPressed(0); }
    bool justReleased() const { return button_.justReleased(0); }
    // Wheel steps of the last update, positive away from the user.
    int wheel() const { return wheel_; }

    void setWindowToGame(Conversion conversion);
    void setGameToWorld(Conversion conversion);

    // Strictly inside: a pointer on the edge is outside.
    static bool pointInside(Point pointer, const Rect& area);
    // The world position strictly inside `worldArea`.
    bool overlaps(const Rect& worldArea) const { return pointInside(worldPosition(), worldArea); }
    // The pointer strictly inside the object's hitbox where it shows on `camera` (the main camera
    // when null). Defined with the cameras.
    bool overlaps(const Object& object, const Camera* camera = nullptr) const;

    // Called by the input update.
    void beginUpdate() { wheel_ = 0; }
    void apply(const SDL_Event& event);
    void step();
    void reset() { button_.reset(); }
    void clear();

private:
    void applyCursor();

    bool visible_ = true;
    int shownCursor_ = -1; // what SDL was last told, -1 before the first time
    Point window_;
    int wheel_ = 0;
    EdgeTracker button_;
    Conversion windowToGame_;
    Conversion gameToWorld_;
};

namespace G {
Mouse& mouse();
} // namespace G

} // namespace engine
