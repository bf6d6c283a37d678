#pragma once

#include "engine/util/props.hpp"
#include "engine/util/value.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct lua_State;
using lua_CFunction = int (*)(lua_State*);
class LuaCamera;

// One property of a script-visible object. The getter pushes the value (given the property's
// stored data) and returns how many values it pushed; the setter applies an assignment with the
// stack holding 1 = the object's table, 2 = the key, 3 = the value, 4 = the metatable.
struct LuaProperty {
    std::function<int(lua_State*, const engine::Value& data)> getter;
    engine::Value defaultValue;
    std::function<int(lua_State*)> setter;
};

// The base of every object a script sees as a table: reads and writes of its keys go through
// one pair of handlers on a locked metatable, to the property records of the object most
// recently registered under the same class name.
class LuaClass {
public:
    LuaClass() = default;
    virtual ~LuaClass() = default;
    LuaClass(const LuaClass&) = default;
    LuaClass& operator=(const LuaClass&) = default;

    std::map<std::string, LuaProperty> properties;
    // Functions stored as raw fields of the table.
    std::map<std::string, lua_CFunction> methods;
    std::string className = "BaseClass";
    bool addToGlobal = true;

    // The state of the most recent registration.
    static lua_State* state;

    // Publishes the object: its table (a global named className when addToGlobal), the
    // metatable className + "Metatable" holding each property's data and the handlers.
    virtual void Register(lua_State* L);

    // Stores the assigned value (stack position 3) as the data of the property named at 2.
    static int DefaultSetter(lua_State* L);

    // Property records for the common kinds.
    static LuaProperty functionProperty(const std::string& name, lua_CFunction function);
    // Raises the name + " is read-only." error on assignment.
    static std::function<int(lua_State*)> readOnly(const std::string& message);
    // Accepts and ignores any assignment.
    static int ignoreAssignment(lua_State* L);

    // Raises "invalid argument #3 (number expected, got <type>)" unless the assigned value
    // (stack position 3) is a number; returns it.
    static double assignedNumber(lua_State* L);
    // The key being assigned (stack position 2) as text.
    static std::string assignedKey(lua_State* L);

    // Writes the number into the field of `target` called `key`, through the target's own setter;
    // a name the target lacks ends the script call.
    template <class T>
    static int writeByName(lua_State* L, T& target, const std::string& key, double value);

    // The registered object behind the table at stack position 1 (through its metatable's class
    // name); null when there is none or it is not a T.
    template <class T> static std::shared_ptr<T> registeredAs(lua_State* L) {
        return std::dynamic_pointer_cast<T>(objectOf(L));
    }
    static std::shared_ptr<LuaClass> objectOf(lua_State* L);

protected:
    // What the registry keeps for this object: a copy, unless a subclass shares one.
    virtual std::shared_ptr<LuaClass> shared() const;

private:
    void registerOn(lua_State* L);
    static int indexHandler(lua_State* L);
    static int newIndexHandler(lua_State* L);
};

// Runs `body`, turning a C++ exception it throws (a failed write by name, say) into a Lua error
// of the exception's text, raised after the body's own objects are gone.
int luaGuarded(lua_State* L, const std::function<int()>& body);

template <class T>
int LuaClass::writeByName(lua_State* L, T& target, const std::string& key, double value) {
    return luaGuarded(L, [&] {
        engine::props::set(target, key, engine::Value(value));
        return 0;
    });
}

// What the handlers look objects up in.
struct LuaStorage {
    static std::vector<std::shared_ptr<LuaCamera>> ListOfCameras;
    // The most recently registered object of each class name.
    static std::map<std::string, std::shared_ptr<LuaClass>> objectProperties;
};
