#pragma once

#include "game/modcharts/LuaClass.hpp"

#include <memory>
#include <string>

namespace engine {
class Camera;
}

// One of the session's cameras as a script global ("camGame", "camHUD", ...).
class LuaCamera : public LuaClass {
public:
    // Appends the object to LuaStorage::ListOfCameras.
    LuaCamera(std::shared_ptr<engine::Camera> camera, std::string id);

    std::shared_ptr<engine::Camera> cam;

    static lua_State* state;

    void Register(lua_State* L) override;

    // The number written by name into the camera.
    static int SetNumProperty(lua_State* L);

protected:
    // The registry and the camera list share one object.
    std::shared_ptr<LuaClass> shared() const override;

private:
    static std::shared_ptr<engine::Camera> cameraOf(lua_State* L);

    std::shared_ptr<LuaCamera> listed_;
};
