/*
 * Gives scripts the window's position and size as live properties, plus a position tween. Every
 * read, write and tween asks for the current window again, so no property holds on to a window
 * that has gone.
 */
#include "game/modcharts/LuaWindow.hpp"

#include "engine/app/app.hpp"
#include "engine/app/window.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/LuaValues.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaWindow::state = nullptr;
engine::Window* LuaWindow::fallbackWindow = nullptr;

engine::Window* LuaWindow::window() {
    engine::App* app = engine::App::current();
    if (app && app->hasWindow()) {
        return &app->window();
    }
    return fallbackWindow;
}

LuaWindow::LuaWindow() {
    registerModchartProps();
    className = "Window";
    // Used only for the stored starting values; the readers below fetch the window themselves.
    const engine::Window* now = window();
    for (const auto& entry :
         std::initializer_list<std::pair<const char*, int (engine::Window::*)() const>>{
             {"x", &engine::Window::x},
             {"y", &engine::Window::y},
             {"width", &engine::Window::width},
             {"height", &engine::Window::height}}) {
        // Copied out because `entry` ends with the loop step, while the lambda lives on in the
        // property.
        const auto read = entry.second;
        properties[entry.first] =
            LuaProperty{[read](lua_State* L, const engine::Value&) {
                            const engine::Window* w = window();
                            lua_pushnumber(L, w ? (w->*read)() : 0);
                            return 1;
                        },
                        engine::Value(now ? (now->*read)() : 0), &LuaWindow::SetNumProperty};
    }
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaWindow::windowOf>);
}

void LuaWindow::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

int LuaWindow::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    engine::Window* w = window();
    // Without a window a write is ignored and a read gives 0, but tweenPos raises an error, since
    // windowOf has to return a reference.
    if (!w) {
        return 0;
    }
    return writeByName(L, *w, key, value);
}

engine::Window& LuaWindow::windowOf(lua_State* L) {
    engine::Window* w = window();
    if (!w) {
        lua_values::raise(L, "there is no window");
    }
    return *w;
}
