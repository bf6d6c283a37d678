#pragma once

#include "game/modcharts/LuaClass.hpp"

#include <memory>
#include <string>
#include <vector>

class Character;

// One of the song's characters as a script global ("rival", "pal", "hero").
class LuaCharacter : public LuaClass {
public:
    // Appends the object to ListOfCharacters.
    LuaCharacter(std::shared_ptr<Character> character, std::string id);

    // Replaced by changeCharacter.
    std::shared_ptr<Character> character;
    bool isPlayer = false;

    static lua_State* state;
    // Every object ever built, oldest first; lookups take the last of an id.
    static std::vector<std::shared_ptr<LuaCharacter>> ListOfCharacters;

    void Register(lua_State* L) override;

    // The number written by name into the character.
    static int SetNumProperty(lua_State* L);

protected:
    // The registry and the character list share one object.
    std::shared_ptr<LuaClass> shared() const override;

private:
    static int changeCharacter(lua_State* L);
    static int playAnim(lua_State* L);
    static std::shared_ptr<LuaCharacter> objectNamed(lua_State* L);
    static std::shared_ptr<Character> characterOf(lua_State* L) {
        return objectNamed(L)->character;
    }
    // The current character of the newest object of that id; `fallback` when there is none.
    static std::shared_ptr<Character> current(const std::string& id,
                                              const std::shared_ptr<Character>& fallback);

    std::shared_ptr<LuaCharacter> listed_;
};
