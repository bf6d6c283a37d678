#pragma once

#include "engine/fx/tween.hpp"
#include "game/modcharts/LuaClass.hpp"

#include <lua.hpp>

#include <memory>

// The objects' tween functions: a linear one-shot tween of the named fields, stored nowhere. A
// field the target lacks ends the script call.
template <class T>
int startLuaTween(lua_State* L, T&& target, engine::TweenValues values, double time) {
    return luaGuarded(L, [&] {
        engine::Tween::tween(target, std::move(values), time);
        return 0;
    });
}

inline constexpr char tweenAlphaField[] = "alpha";
inline constexpr char tweenAngleField[] = "angle";
inline constexpr char tweenModAngleField[] = "modAngle";
inline constexpr char tweenZoomField[] = "zoom";

// object:tweenPos(x, y, time) on what `find` gives for the object at stack position 1. Every
// argument is checked before the target is looked up.
template <auto find> int luaTweenPos(lua_State* L) {
    const double x = luaL_checknumber(L, 2);
    const double y = luaL_checknumber(L, 3);
    const double time = luaL_checknumber(L, 4);
    return startLuaTween(L, find(L), {{"x", x}, {"y", y}}, time);
}

// object:tweenAlpha(target, time) and the like, for one field.
template <auto find, const char* field> int luaTweenField(lua_State* L) {
    const double target = luaL_checknumber(L, 2);
    const double time = luaL_checknumber(L, 3);
    return startLuaTween(L, find(L), {{field, target}}, time);
}
