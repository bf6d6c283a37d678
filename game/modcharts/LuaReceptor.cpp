/*
 * Exposes one strum line receptor to scripts as an object whose properties read the actor at the
 * time of each access, beside default values frozen when the object was built. Number writes go
 * mostly through SetNumProperty, which finds the receptor through the registered object and marks
 * it as modified by the script. The tween functions take another path: receptorOf works out a
 * position from the object's id and looks it up in the current strum line.
 */
#include "game/modcharts/LuaReceptor.hpp"

#include "engine/util/str.hpp"
#include "game/actors/StaticArrow.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/LuaLookup.hpp"
#include "game/modcharts/LuaTweens.hpp"
#include "game/modcharts/LuaValues.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

// One state shared by all receptor objects; Register overwrites it, so it is the state of the
// latest registration.
lua_State* LuaReceptor::state = nullptr;

namespace {

using Receptor = std::shared_ptr<StaticArrow>;

// The getter ignores the stored value and calls read each time, so scripts see the receptor's
// present state. It holds a shared pointer, which keeps the receptor alive as long as the
// property, and gives 0 when there is none.
LuaProperty live(Receptor receptor, double (*read)(const StaticArrow&), engine::Value initial) {
    return LuaProperty{[receptor, read](lua_State* L, const engine::Value&) {
                           lua_pushnumber(L, receptor ? read(*receptor) : 0);
                           return 1;
                       },
                       std::move(initial), &LuaReceptor::SetNumProperty};
}

// The getter returns the number copied in here, whatever happens to the receptor later.
LuaProperty fixed(double value, std::function<int(lua_State*)> setter) {
    return LuaProperty{[value](lua_State* L, const engine::Value&) {
                           lua_pushnumber(L, value);
                           return 1;
                       },
                       engine::Value(value), std::move(setter)};
}

} // namespace

LuaReceptor::LuaReceptor(std::shared_ptr<StaticArrow> receptor, std::string name)
    : sprite(std::move(receptor)) {
    registerModchartProps();
    className = std::move(name);
    // Taken once, before any script can move the receptor, to serve as the default position and
    // angle. Without a receptor they are 0.
    const double x = sprite ? sprite->x : 0;
    const double y = sprite ? sprite->y : 0;
    const double angle = sprite ? sprite->angle : 0;
    const std::string id = className;

    properties["alpha"] = live(
        sprite, [](const StaticArrow& s) { return s.alpha(); }, engine::Value(1));
    properties["id"] = LuaProperty{[id](lua_State* L, const engine::Value&) {
                                       lua_pushlstring(L, id.data(), id.size());
                                       return 1;
                                   },
                                   engine::Value(id), &LuaReceptor::SetNumProperty};
    // Reading gives the receptor's angle, but an assignment goes to modAngle. The number is
    // fetched from the stack before DefaultSetter handles the same assignment.
    properties["angle"] = LuaProperty{[receptor = sprite](lua_State* L, const engine::Value&) {
                                          lua_pushnumber(L, receptor ? receptor->angle : 0);
                                          return 1;
                                      },
                                      engine::Value(0),
                                      [receptor = sprite](lua_State* L) {
                                          const double angle = assignedNumber(L);
                                          if (receptor) {
                                              receptor->modAngle = angle;
                                          }
                                          return DefaultSetter(L);
                                      }};
    properties["x"] = live(
        sprite, [](const StaticArrow& s) { return s.x; }, engine::Value(x));
    properties["y"] = live(
        sprite, [](const StaticArrow& s) { return s.y; }, engine::Value(y));
    properties["defaultAngle"] = fixed(angle, &LuaReceptor::SetNumProperty);
    properties["defaultX"] = fixed(x, &LuaReceptor::SetNumProperty);
    properties["tweenPos"] = functionProperty("tweenPos", &luaTweenPos<&LuaReceptor::receptorOf>);
    properties["tweenAlpha"] =
        functionProperty("tweenAlpha", &luaTweenField<&LuaReceptor::receptorOf, tweenAlphaField>);
    properties["tweenAngle"] = functionProperty(
        "tweenAngle", &luaTweenField<&LuaReceptor::receptorOf, tweenModAngleField>);
    properties["defaultY"] = fixed(y, &LuaClass::ignoreAssignment);
}

void LuaReceptor::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

// Without a registered object or a receptor behind it, the assignment is dropped silently. The
// modified mark is set before the value is written.
int LuaReceptor::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    const auto object = registeredAs<LuaReceptor>(L);
    const auto receptor = object ? object->sprite : nullptr;
    if (!receptor) {
        return 0;
    }
    receptor->modifiedByLua = true;
    return writeByName(L, *receptor, key, value);
}

// Gives null before a strum line exists and for positions below 0 or past its end, so callers must
// test the result.
std::shared_ptr<StaticArrow> LuaReceptor::findReceptor(int index) {
    const auto& group = PlayState::strumLineNotes;
    if (!group || index < 0 || index >= group->length()) {
        return nullptr;
    }
    return group->members()[size_t(index)];
}

// The position is the part after the first underscore: "receptor_3" gives 3. An object with no id,
// or an id without an underscore, falls back to position 0, and "null" appears in the message only
// if that receptor is missing too.
std::shared_ptr<StaticArrow> LuaReceptor::receptorOf(lua_State* L) {
    const auto id = lua_lookup::idOf(L);
    std::optional<int32_t> index;
    if (id) {
        const auto parts = engine::str::split(*id, "_");
        if (parts.size() > 1) {
            index = engine::str::parseInt(parts[1]);
        }
    }
    auto receptor = findReceptor(index.value_or(0));
    if (!receptor) {
        lua_values::raise(L, "Failure to tween (couldn't find receptor " +
                                 (index ? std::to_string(*index) : std::string("null")) + ")");
    }
    return receptor;
}
