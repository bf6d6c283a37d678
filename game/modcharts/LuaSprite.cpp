/*
 * Lets a script read, write, tween and destroy a sprite through a table of named properties. The
 * constructor fills that table and puts a finished copy of the object into ListOfSprites, which
 * keeps it alive after the original is gone. Reads go straight to the sprite captured in the
 * property, while writes look the object up again from the Lua state. Method calls find their
 * sprite by id in the list, where the newest entry of a name wins.
 */
#include "game/modcharts/LuaSprite.hpp"

#include "engine/scene/sprite.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/LuaLookup.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaSprite::state = nullptr;
std::vector<std::shared_ptr<LuaSprite>> LuaSprite::ListOfSprites;

namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// The reader asks the sprite at each access, so a script sees movement made by the game or a
// tween; `initial` is only the stored starting value. A null sprite reads as 0.
LuaProperty live(SpritePtr sprite, double (*read)(const engine::Sprite&), engine::Value initial,
                 std::function<int(lua_State*)> setter) {
    return LuaProperty{[sprite, read](lua_State* L, const engine::Value&) {
                           lua_pushnumber(L, sprite ? read(*sprite) : 0);
                           return 1;
                       },
                       std::move(initial), std::move(setter)};
}

} // namespace

LuaSprite::LuaSprite(std::shared_ptr<engine::Sprite> wrapped, std::string name)
    : sprite(std::move(wrapped)) {
    registerModchartProps();
    className = std::move(name);
    const auto numeric = &LuaSprite::SetNumProperty;
    properties["alpha"] = live(
        sprite, [](const engine::Sprite& s) { return s.alpha(); }, engine::Value(1), numeric);
    properties["angle"] = live(
        sprite, [](const engine::Sprite& s) { return s.angle; }, engine::Value(1),
        [target = sprite](lua_State* L) {
            const double angle = assignedNumber(L);
            if (target) {
                target->angle = angle;
            }
            return DefaultSetter(L);
        });
    properties["x"] = live(
        sprite, [](const engine::Sprite& s) { return s.x; },
        engine::Value(sprite ? sprite->x : 0.0), numeric);
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaSprite::spriteOf>);
    // The id is captured by value from className, so className has to be set before this line.
    properties["id"] = LuaProperty{[id = className](lua_State* L, const engine::Value&) {
                                       lua_pushlstring(L, id.data(), id.size());
                                       return 1;
                                   },
                                   engine::Value(className), numeric};
    properties["tweenAlpha"] =
        functionProperty("tweenAlpha", &luaTweenField<&LuaSprite::spriteOf, tweenAlphaField>);
    properties["tweenAngle"] =
        functionProperty("tweenAngle", &luaTweenField<&LuaSprite::spriteOf, tweenAngleField>);
    properties["destroy"] = functionProperty("destroy", &LuaSprite::destroy);
    properties["y"] = live(
        sprite, [](const engine::Sprite& s) { return s.y; },
        engine::Value(sprite ? sprite->y : 0.0), numeric);

    // Copied only now, when all properties are in place. The copy's own listed_ is still null, so
    // the object does not own itself.
    listed_ = std::make_shared<LuaSprite>(*this);
    ListOfSprites.push_back(listed_);
}

std::shared_ptr<LuaClass> LuaSprite::shared() const {
    return listed_ ? std::shared_ptr<LuaClass>(listed_) : std::make_shared<LuaSprite>(*this);
}

void LuaSprite::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

int LuaSprite::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    const auto object = registeredAs<LuaSprite>(L);
    // A write to an object that is not registered, or has no sprite, is dropped without an error.
    if (!object || !object->sprite) {
        return 0;
    }
    return writeByName(L, *object->sprite, key, value);
}

std::shared_ptr<engine::Sprite> LuaSprite::spriteOf(lua_State* L) {
    const auto id = lua_lookup::idOf(L);
    const auto found = lua_lookup::lastNamed(ListOfSprites, id);
    if (!found || !found->sprite) {
        // notFound must not return here, because `found` is dereferenced right after.
        lua_lookup::notFound(L, "sprite", id);
    }
    return found->sprite;
}

int LuaSprite::destroy(lua_State* L) {
    const auto target = spriteOf(L);
    // The sprite leaves the session before it is destroyed. It stays in ListOfSprites, so later
    // calls still resolve its name.
    if (PlayState::instance) {
        PlayState::instance->removeObject(target);
    }
    // A second call finds the same, already destroyed sprite.
    if (!target->destroyed()) {
        target->destroy();
    }
    return 0;
}
