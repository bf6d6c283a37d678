#pragma once

#include "game/modcharts/LuaClass.hpp"

#include <memory>
#include <string>

class StaticArrow;

// One receptor of the strum line as the script's "receptor_<position>".
class LuaReceptor : public LuaClass {
public:
    LuaReceptor(std::shared_ptr<StaticArrow> sprite, std::string name);

    std::shared_ptr<StaticArrow> sprite;

    static lua_State* state;

    void Register(lua_State* L) override;

    // The number written by name into the receptor (which the script then owns).
    static int SetNumProperty(lua_State* L);
    // The member at that position of the session's strum line; null outside it.
    static std::shared_ptr<StaticArrow> findReceptor(int index);

protected:
    std::shared_ptr<LuaClass> shared() const override {
        return std::make_shared<LuaReceptor>(*this);
    }

private:
    // The receptor the object at stack position 1 names, or a Lua error.
    static std::shared_ptr<StaticArrow> receptorOf(lua_State* L);
};
