/*
 * Makes a character readable, writable and tweenable from scripts, and lets them replace it or
 * play its animations. Getters hold an id and search the character list on each read, so they see
 * whichever character the newest object of that id has now. A replacement is stored in the listed
 * object, which is also the one registration puts in the registry, so numeric writes through that
 * entry reach it too.
 */
#include "game/modcharts/LuaCharacter.hpp"

#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/LuaLookup.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaCharacter::state = nullptr;
std::vector<std::shared_ptr<LuaCharacter>> LuaCharacter::ListOfCharacters;

// The character member is declared before isPlayer and so is set first; isPlayer has to read the
// member, because the parameter has been moved from by then.
LuaCharacter::LuaCharacter(std::shared_ptr<Character> wrapped, std::string id)
    : character(std::move(wrapped)), isPlayer(character && character->isPlayer) {
    registerModchartProps();
    className = std::move(id);
    const std::string name = className;
    const auto original = character;
    // Reads follow a replacement made by changeCharacter.
    auto live = [name, original](double (*read)(const Character&)) {
        return [name, original, read](lua_State* L, const engine::Value&) {
            const auto now = current(name, original);
            lua_pushnumber(L, now ? read(*now) : 0);
            return 1;
        };
    };
    const auto numeric = &LuaCharacter::SetNumProperty;

    properties["alpha"] = {live([](const Character& c) { return c.alpha(); }), engine::Value(1),
                           numeric};
    // The assignment goes to the current character and then into the stored data through
    // DefaultSetter. A value that is not a number raises before either one changes.
    properties["angle"] = {live([](const Character& c) { return c.angle; }), engine::Value(1),
                           [name, original](lua_State* L) {
                               const double angle = assignedNumber(L);
                               if (const auto now = current(name, original)) {
                                   now->angle = angle;
                               }
                               return DefaultSetter(L);
                           }};
    properties["x"] = {live([](const Character& c) { return c.x; }),
                       engine::Value(character ? character->x : 0.0), numeric};
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaCharacter::characterOf>);
    properties["id"] = {[name](lua_State* L, const engine::Value&) {
                            lua_pushlstring(L, name.data(), name.size());
                            return 1;
                        },
                        engine::Value(name), numeric};
    properties["tweenAlpha"] =
        functionProperty("tweenAlpha", &luaTweenField<&LuaCharacter::characterOf, tweenAlphaField>);
    properties["tweenAngle"] =
        functionProperty("tweenAngle", &luaTweenField<&LuaCharacter::characterOf, tweenAngleField>);
    properties["changeCharacter"] =
        functionProperty("changeCharacter", &LuaCharacter::changeCharacter);
    properties["playAnim"] = functionProperty("playAnim", &LuaCharacter::playAnim);
    properties["y"] = {live([](const Character& c) { return c.y; }),
                       engine::Value(character ? character->y : 0.0), numeric};

    // The copy, not the object under construction, is what changeCharacter later modifies; this
    // object's own character member keeps the first reference.
    listed_ = std::make_shared<LuaCharacter>(*this);
    ListOfCharacters.push_back(listed_);
}

std::shared_ptr<LuaClass> LuaCharacter::shared() const {
    return listed_ ? std::shared_ptr<LuaClass>(listed_) : std::make_shared<LuaCharacter>(*this);
}

void LuaCharacter::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

std::shared_ptr<Character> LuaCharacter::current(const std::string& id,
                                                 const std::shared_ptr<Character>& fallback) {
    // The newest object of the id decides alone: if it has no character, the result is the
    // fallback, not the character of an older object with the same id.
    const auto found = lua_lookup::lastNamed(ListOfCharacters, std::optional<std::string>(id));
    return found && found->character ? found->character : fallback;
}

int LuaCharacter::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    const auto object = registeredAs<LuaCharacter>(L);
    if (!object || !object->character) {
        return 0;
    }
    return writeByName(L, *object->character, key, value);
}

// The result is never null and has a character, since a failed search raises instead of returning.
// Callers use both without checking.
std::shared_ptr<LuaCharacter> LuaCharacter::objectNamed(lua_State* L) {
    const auto id = lua_lookup::idOf(L);
    auto found = lua_lookup::lastNamed(ListOfCharacters, id);
    if (!found || !found->character) {
        lua_lookup::notFound(L, "character", id);
    }
    return found;
}

int LuaCharacter::changeCharacter(lua_State* L) {
    size_t size = 0;
    // In a call written with a colon, position 1 is the object, so the name, x and y are at 2, 3
    // and 4. These checks run before the string is built, because a Lua error can leave the
    // function without running destructors.
    const char* nameText = luaL_checklstring(L, 2, &size);
    const double x = luaL_checknumber(L, 3);
    const double y = luaL_checknumber(L, 4);
    const std::string name(nameText, size);
    const auto object = objectNamed(L);
    return luaGuarded(L, [&] {
        PlayState* session = PlayState::instance;
        // Keeps the old character alive past its removal from the session; its isPlayer is still
        // needed for the replacement.
        const auto replaced = object->character;
        if (session) {
            session->removeObject(replaced);
        }
        // The replacement takes the place of the reference it replaces.
        std::shared_ptr<Character> replacement;
        // The id decides which session reference moves along. For "rival" with x 100 and y 200, a
        // Character is built there with the old isPlayer and PlayState::rival points to it. An id
        // other than the three named here changes just the listed object. The references are
        // updated even without a running session.
        if (object->className == "hero") {
            auto hero = std::make_shared<Hero>(x, y, name);
            PlayState::hero = hero;
            replacement = hero;
        } else {
            replacement = std::make_shared<Character>(x, y, name, replaced->isPlayer);
            if (object->className == "pal") {
                PlayState::pal = replacement;
            } else if (object->className == "rival") {
                PlayState::rival = replacement;
            }
        }
        // From here on the getters return the new character's values, as they reach it through
        // this listed object.
        object->character = replacement;
        if (session) {
            session->addObject(replacement);
        }
        return 0;
    });
}

int LuaCharacter::playAnim(lua_State* L) {
    size_t size = 0;
    const char* nameText = luaL_checklstring(L, 2, &size);
    const std::string name(nameText, size);
    // Resolved at the time of the call, so the animation plays on the replacement after a
    // changeCharacter.
    const auto object = objectNamed(L);
    return luaGuarded(L, [&] {
        object->character->playAnim(name, false, false, 0);
        return 0;
    });
}
