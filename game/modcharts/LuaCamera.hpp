#pragma once

#include <memory>
#include <string>

struct lua_State;
namespace engine {
class Camera;
}

// Exposes a camera to the song's script under a global name.
class LuaCamera {
public:
    LuaCamera(std::shared_ptr<engine::Camera> camera, std::string name)
        : camera(std::move(camera)), className(std::move(name)) {}
    std::shared_ptr<engine::Camera> camera;
    std::string className;
    // Nothing to register into while scripts do not run.
    void Register(lua_State*) {}
};
