#pragma once

#include "game/modcharts/LuaClass.hpp"

namespace engine {
class Window;
}

// The program window as the script global "Window": position, size and tweenPos.
class LuaWindow : public LuaClass {
public:
    LuaWindow();

    static lua_State* state;
    // The application's window; without a running application, `fallbackWindow` (tests).
    static engine::Window* window();
    static engine::Window* fallbackWindow;

    void Register(lua_State* L) override;

    // The number written by name into the window, which moves or resizes it.
    static int SetNumProperty(lua_State* L);

protected:
    std::shared_ptr<LuaClass> shared() const override { return std::make_shared<LuaWindow>(*this); }

private:
    static engine::Window& windowOf(lua_State* L);
};
