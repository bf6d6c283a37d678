#pragma once

#include "engine/scene/camera.hpp"

#include <memory>

namespace engine {

class Mouse;

// The game's cameras in draw order, and the default draw targets of objects without cameras.
class CameraList {
public:
    // Removes every camera and makes `camera` (a new full-size one when null) the only one, the
    // main camera and the only default target. Also points the mouse's conversions at the game
    // and its main camera.
    void reset(std::shared_ptr<Camera> camera = nullptr);
    // Window pixels → game units through the game's stage scale and letterbox; game units →
    // world through the main camera (both read live).
    static void connectMouse(Mouse& mouse);
    // Appends; a default draw target only when asked.
    void add(std::shared_ptr<Camera> camera, bool defaultDrawTarget = false);
    // Removing the main camera makes the first remaining one the main camera.
    void remove(const std::shared_ptr<Camera>& camera, bool destroy = true);
    const CameraVector& list() const { return cameras_; }

    const std::shared_ptr<Camera>& main() const { return main_; }
    void setMain(std::shared_ptr<Camera> camera) { main_ = std::move(camera); }

    const CameraVector& defaultCameras() const { return defaults_; }
    void setDefaultCameras(CameraVector cameras) { defaults_ = std::move(cameras); }

    // The targets used right now by objects without cameras: the defaults, or the cameras of the
    // group being drawn.
    static const CameraVector& currentDrawTargets();

    // While alive, objects without cameras draw on `targets` (a group with cameras).
    class DrawTargetScope {
    public:
        explicit DrawTargetScope(const CameraVector& targets);
        ~DrawTargetScope();
        DrawTargetScope(const DrawTargetScope&) = delete;
        DrawTargetScope& operator=(const DrawTargetScope&) = delete;

    private:
        const CameraVector* previous_;
    };

private:
    CameraVector cameras_;
    CameraVector defaults_;
    std::shared_ptr<Camera> main_;
};

} // namespace engine
