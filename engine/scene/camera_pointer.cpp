// The mouse seen through the game's scaling and its cameras.
#include "engine/input/mouse.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/camera_list.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/game.hpp"
#include "engine/scene/object.hpp"

namespace engine {

void CameraList::connectMouse(Mouse& mouse) {
    mouse.setWindowToGame([](Point window) {
        if (!G::hasGame()) {
            return window;
        }
        const Game& game = G::game();
        double scale = game.stageScale();
        Point offset = game.stageOffset();
        return Point{(window.x - offset.x) / scale, (window.y - offset.y) / scale};
    });
    mouse.setGameToWorld([](Point screen) {
        const auto& camera = G::camera();
        return camera ? camera->screenToWorld(screen) : screen;
    });
}

bool Mouse::overlaps(const Object& object, const Camera* camera) const {
    if (!camera) {
        camera = G::camera().get();
    }
    if (!camera) {
        return false;
    }
    // Both in the camera's view units: the pointer unscrolled, the object at its screen position.
    Point pointer = camera->screenToWorld(screenPosition());
    pointer = {pointer.x - camera->scroll.x, pointer.y - camera->scroll.y};
    Point at = object.getScreenPosition(camera);
    return pointInside(pointer, Rect{at.x, at.y, object.width, object.height});
}

} // namespace engine
