#pragma once

#include <memory>
#include <string>

struct lua_State;
class Character;

// Exposes a character to the song's script under a global name.
class LuaCharacter {
public:
    LuaCharacter(std::shared_ptr<Character> character, std::string name)
        : character(std::move(character)), className(std::move(name)) {}
    std::shared_ptr<Character> character;
    std::string className;
    // Nothing to register into while scripts do not run.
    void Register(lua_State*) {}
};
