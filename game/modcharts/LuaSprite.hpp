#pragma once

#include "game/modcharts/LuaClass.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// A sprite the script made with makeSprite, as the global of the name it chose.
class LuaSprite : public LuaClass {
public:
    // Appends the object to ListOfSprites.
    LuaSprite(std::shared_ptr<engine::Sprite> sprite, std::string name);

    std::shared_ptr<engine::Sprite> sprite;

    static lua_State* state;
    // Every object of the current song, oldest first; lookups take the last of a name.
    static std::vector<std::shared_ptr<LuaSprite>> ListOfSprites;

    void Register(lua_State* L) override;

    // The number written by name into the sprite.
    static int SetNumProperty(lua_State* L);

protected:
    std::shared_ptr<LuaClass> shared() const override;

private:
    static int destroy(lua_State* L);
    static std::shared_ptr<engine::Sprite> spriteOf(lua_State* L);

    std::shared_ptr<LuaSprite> listed_;
};
