/*
 * Makes an engine camera readable, writable and tweenable from scripts. The constructor fills the
 * property records and lists a copy of the object; registration hands that same copy to the
 * registry. A numeric write finds its object through the class name in the table's metatable,
 * while a tween searches the camera list by the table's "id". Both routes end at the same shared
 * camera.
 */
#include "game/modcharts/LuaCamera.hpp"

#include "engine/scene/camera.hpp"
#include "game/modcharts/LuaLookup.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaCamera::state = nullptr;

namespace {

using CameraPtr = std::shared_ptr<engine::Camera>;

// The getter holds its own reference, so the camera lives as long as the record. It ignores the
// stored data: with alpha at 0.5, a read gives 0.5 although the data is 1. The data must still
// exist, because a key without any is treated as unknown.
LuaProperty live(CameraPtr camera, double engine::Camera::*field, engine::Value initial) {
    return LuaProperty{[camera, field](lua_State* L, const engine::Value&) {
                           lua_pushnumber(L, camera ? (*camera).*field : 0);
                           return 1;
                       },
                       std::move(initial), &LuaCamera::SetNumProperty};
}

} // namespace

LuaCamera::LuaCamera(std::shared_ptr<engine::Camera> camera, std::string id)
    : cam(std::move(camera)) {
    registerModchartProps();
    className = std::move(id);
    properties["alpha"] = live(cam, &engine::Camera::alpha, engine::Value(1));
    properties["angle"] = live(cam, &engine::Camera::angle, engine::Value(0));
    properties["x"] = live(cam, &engine::Camera::x, engine::Value(cam ? cam->x : 0.0));
    properties["y"] = live(cam, &engine::Camera::y, engine::Value(cam ? cam->y : 0.0));
    properties["id"] = LuaProperty{[name = className](lua_State* L, const engine::Value&) {
                                       lua_pushlstring(L, name.data(), name.size());
                                       return 1;
                                   },
                                   engine::Value(className), &LuaCamera::SetNumProperty};
    properties["tweenZoom"] =
        functionProperty("tweenZoom", &luaTweenField<&LuaCamera::cameraOf, tweenZoomField>);
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaCamera::cameraOf>);
    properties["tweenAlpha"] =
        functionProperty("tweenAlpha", &luaTweenField<&LuaCamera::cameraOf, tweenAlphaField>);
    properties["tweenAngle"] =
        functionProperty("tweenAngle", &luaTweenField<&LuaCamera::cameraOf, tweenAngleField>);
    // Copied once the records are complete, so later additions to this object would not reach
    // scripts. The copy's own listed_ is still null, which avoids an object owning itself.
    listed_ = std::make_shared<LuaCamera>(*this);
    LuaStorage::ListOfCameras.push_back(listed_);
}

std::shared_ptr<LuaClass> LuaCamera::shared() const {
    return listed_ ? std::shared_ptr<LuaClass>(listed_) : std::make_shared<LuaCamera>(*this);
}

void LuaCamera::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

int LuaCamera::SetNumProperty(lua_State* L) {
    // Checked first, so a value that is not a number raises even when there is no camera to write
    // to.
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    const auto object = registeredAs<LuaCamera>(L);
    if (!object || !object->cam) {
        return 0;
    }
    return writeByName(L, *object->cam, key, value);
}

std::shared_ptr<engine::Camera> LuaCamera::cameraOf(lua_State* L) {
    const auto id = lua_lookup::idOf(L);
    const auto found = lua_lookup::lastNamed(LuaStorage::ListOfCameras, id);
    if (!found || !found->cam) {
        lua_lookup::notFound(L, "camera", id);
    }
    return found->cam;
}
