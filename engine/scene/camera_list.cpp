/*
 * Holds the cameras of a game with its main camera and default draw targets, and settles which
 * cameras an object draws on: its own if set, else those of the innermost living scope, else the
 * game's defaults. One file-level pointer carries the current scope, so nested scopes behave like
 * a stack. The static functions of Camera only forward to the game's list.
 */
#include "engine/scene/camera_list.hpp"

#include "engine/input/mouse.hpp"
#include "engine/scene/g.hpp"

#include <algorithm>

namespace engine {
namespace {
// Borrowed, not owned: the vector handed to a scope has to outlive that scope.
const CameraVector* scopedTargets = nullptr;
const CameraVector& noCameras() {
    static const CameraVector none;
    return none;
}
} // namespace

void CameraList::reset(std::shared_ptr<Camera> camera) {
    for (auto& c : cameras_) {
        // The incoming camera may already be in the list; it is spared because it goes back in
        // below.
        if (c != camera) {
            c->destroy();
        }
    }
    cameras_.clear();
    if (!camera) {
        camera = std::make_shared<Camera>();
    }
    cameras_.push_back(camera);
    main_ = camera;
    defaults_ = {camera};
    connectMouse(G::mouse());
}

void CameraList::add(std::shared_ptr<Camera> camera, bool defaultDrawTarget) {
    // A camera already listed is ignored entirely, so adding it again with defaultDrawTarget set
    // does not make it a default.
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) {
        return;
    }
    cameras_.push_back(camera);
    if (defaultDrawTarget) {
        defaults_.push_back(camera);
    }
}

void CameraList::remove(const std::shared_ptr<Camera>& camera, bool destroy) {
    auto it = std::find(cameras_.begin(), cameras_.end(), camera);
    if (it == cameras_.end()) {
        return;
    }
    cameras_.erase(it);
    defaults_.erase(std::remove(defaults_.begin(), defaults_.end(), camera), defaults_.end());
    if (main_ == camera) {
        // G::camera() must stay usable.
        main_ = cameras_.empty() ? nullptr : cameras_.front();
    }
    if (destroy) {
        camera->destroy();
    }
}

const CameraVector& CameraList::currentDrawTargets() {
    if (scopedTargets) {
        return *scopedTargets;
    }
    return G::hasGame() ? G::cameras().defaultCameras() : noCameras();
}

CameraList::DrawTargetScope::DrawTargetScope(const CameraVector& targets)
    : previous_(scopedTargets) {
    scopedTargets = &targets;
}

// Scopes must end in reverse order of creation, or the restored pointer could name a scope that is
// already gone.
CameraList::DrawTargetScope::~DrawTargetScope() {
    scopedTargets = previous_;
}

const CameraVector& Camera::defaultCameras() {
    return G::cameras().defaultCameras();
}

void Camera::setDefaultCameras(CameraVector cameras) {
    G::cameras().setDefaultCameras(std::move(cameras));
}

const CameraVector& Basic::drawCameras() const {
    return cameras ? *cameras : CameraList::currentDrawTargets();
}

} // namespace engine
