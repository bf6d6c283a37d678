#pragma once

#include "engine/fx/tween.hpp"
#include "game/modcharts/LuaClass.hpp"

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
