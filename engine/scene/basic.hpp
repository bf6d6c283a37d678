#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
using CameraVector = std::vector<std::shared_ptr<Camera>>;

// The root of every scene object: lifecycle flags and the cameras it draws on.
class Basic : public std::enable_shared_from_this<Basic> {
public:
    Basic() = default;
    Basic(const Basic&) = delete;
    Basic& operator=(const Basic&) = delete;
    virtual ~Basic() = default;

    int ID = -1;
    bool active = true;  // false: no update
    bool visible = true; // false: no draw
    bool exists = true;  // false: neither
    bool alive = true;
    // Unset: the current default draw targets.
    std::optional<CameraVector> cameras;

    void setCamera(std::shared_ptr<Camera> camera) { cameras = CameraVector{std::move(camera)}; }
    // The cameras a draw goes to now.
    const CameraVector& drawCameras() const;

    virtual void kill() {
        alive = false;
        exists = false;
    }
    virtual void revive() {
        alive = true;
        exists = true;
    }
    // Releases resources early; later calls on the object are harmless.
    virtual void destroy() {
        exists = false;
        destroyed_ = true;
    }
    bool destroyed() const { return destroyed_; }
    virtual void update(double) {}
    virtual void draw() {}

private:
    bool destroyed_ = false;
};

} // namespace engine
