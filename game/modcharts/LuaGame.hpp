#pragma once

#include "game/modcharts/LuaClass.hpp"

// The running session as the script global "Game": health, accuracy and changeStage.
class LuaGame : public LuaClass {
public:
    LuaGame();

    static lua_State* state;

    void Register(lua_State* L) override;

    // The number written by name into the session.
    static int SetNumProperty(lua_State* L);

protected:
    std::shared_ptr<LuaClass> shared() const override { return std::make_shared<LuaGame>(*this); }

private:
    static int changeStage(lua_State* L);
};
