/*
 * Publishes C++ objects to Lua as tables whose property reads and writes are caught by one pair of
 * handlers. Registration puts the object in a registry under its class name, and puts that name
 * and each property's data on the table's metatable. On an access, a handler reads the name back,
 * finds the record in the registry and runs its getter or setter under luaGuarded. Properties must
 * stay out of the table itself, since Lua calls the handlers just for keys the table lacks.
 */
#include "game/modcharts/LuaClass.hpp"

#include "game/modcharts/LuaBudget.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaValues.hpp"

#include <lua.hpp>

#include <cstring>
#include <exception>

lua_State* LuaClass::state = nullptr;
std::vector<std::shared_ptr<LuaCamera>> LuaStorage::ListOfCameras;
std::map<std::string, std::shared_ptr<LuaClass>> LuaStorage::objectProperties;

namespace {

constexpr const char* lockedText = "This metatable is locked.";

// The key at `index` as text; a number key becomes its text without changing the stack.
std::string keyText(lua_State* L, int index) {
    lua_pushvalue(L, index);
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    // A key that is neither a string nor a number has no text here and becomes an empty key. The
    // text is copied before the pop, as Lua guarantees the pointer only while the value is on the
    // stack.
    std::string key = text ? std::string(text, size) : std::string();
    lua_pop(L, 1);
    return key;
}

// Nil, functions and userdata count as no data: a property whose data becomes one of these can no
// longer be read or assigned.
bool storable(int type) {
    return type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TTABLE;
}

// Looks up the property of the key for the table at 1. Leaves the stack as it found it and
// gives the stored data; null when anything is missing.
const LuaProperty* findProperty(lua_State* L, const std::string& key, engine::Value& data) {
    if (!lua_getmetatable(L, 1)) {
        return nullptr;
    }
    const int metatable = lua_gettop(L);
    // The data of "x" is stored under "xPropertyData", which keeps it apart from the metatable's
    // own entries such as "__index".
    const std::string dataKey = key + "PropertyData";
    lua_pushlstring(L, dataKey.data(), dataKey.size());
    lua_rawget(L, metatable);
    if (!storable(lua_type(L, -1))) {
        lua_settop(L, metatable - 1);
        return nullptr;
    }
    data = lua_values::read(L, -1);
    lua_pop(L, 1);
    lua_pushliteral(L, "_CLASSNAME");
    lua_rawget(L, metatable);
    const std::string className = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_settop(L, metatable - 1);

    const auto object = LuaStorage::objectProperties.find(className);
    if (object == LuaStorage::objectProperties.end() || !object->second) {
        return nullptr;
    }
    const auto property = object->second->properties.find(key);
    return property == object->second->properties.end() ? nullptr : &property->second;
}

} // namespace

// Only std::exception is caught. If Lua is built as C++, its own errors are by default thrown as
// another type and pass through.
int luaGuarded(lua_State* L, const std::function<int()>& body) {
    const ScriptBudget::GameWork work(L);
    // A plain buffer lets the text outlive the exception. It starts zeroed and the copy stops at
    // 511 characters, so a longer text is cut but still terminated.
    char message[512] = {};
    try {
        return body();
    } catch (const std::exception& error) {
        std::strncpy(message, error.what(), sizeof(message) - 1);
    }
    lua_pushstring(L, message);
    return lua_error(L);
}

void LuaClass::Register(lua_State* L) {
    if (!L) {
        return;
    }
    // The game registers its objects from outside any script call; that too must not let a
    // script's metatables or a full heap escape as an error nobody catches.
    ScriptBudget::protect(L, [this](lua_State* S) { registerOn(S); });
}

void LuaClass::registerOn(lua_State* L) {
    lua_newtable(L);
    const int table = lua_gettop(L);
    state = L;
    LuaStorage::objectProperties[className] = shared();

    if (addToGlobal) {
        lua_pushvalue(L, table);
        lua_setglobal(L, className.c_str());
    }
    // Stored before the metatable is attached; afterwards these writes would go to
    // newIndexHandler, which drops unknown names.
    for (const auto& [name, function] : methods) {
        lua_pushcfunction(L, function);
        lua_setfield(L, table, name.c_str());
    }

    // For a name already in use this gives back the existing metatable. Tables registered earlier
    // under the name therefore share it, and their data returns to the defaults below.
    luaL_newmetatable(L, (className + "Metatable").c_str());
    const int metatable = lua_gettop(L);
    lua_pushcfunction(L, &LuaClass::indexHandler);
    lua_setfield(L, metatable, "__index");
    lua_pushcfunction(L, &LuaClass::newIndexHandler);
    lua_setfield(L, metatable, "__newindex");
    for (const auto& [name, property] : properties) {
        lua_values::push(L, property.defaultValue);
        lua_setfield(L, metatable, (name + "PropertyData").c_str());
    }
    lua_pushlstring(L, className.data(), className.size());
    lua_setfield(L, metatable, "_CLASSNAME");
    // Lua's getmetatable then returns this text and its setmetatable refuses the table, while the
    // C functions used by the handlers still reach the real metatable.
    lua_pushstring(L, lockedText);
    lua_setfield(L, metatable, "__metatable");
    lua_setmetatable(L, table);
    lua_settop(L, table - 1);
}

// Copies just the base part, so registeredAs for a subclass would find nothing in it; a subclass
// that relies on that lookup has to override this.
std::shared_ptr<LuaClass> LuaClass::shared() const {
    return std::make_shared<LuaClass>(*this);
}

std::shared_ptr<LuaClass> LuaClass::objectOf(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        return nullptr;
    }
    lua_pushliteral(L, "_CLASSNAME");
    lua_rawget(L, -2);
    const std::string className = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 2);
    // Tables sharing a class name all lead to the object registered last, whichever of them the
    // script used.
    const auto found = LuaStorage::objectProperties.find(className);
    return found == LuaStorage::objectProperties.end() ? nullptr : found->second;
}

int LuaClass::DefaultSetter(lua_State* L) {
    const std::string key = keyText(L, 2);
    if (!lua_getmetatable(L, 1)) {
        return 0;
    }
    const std::string dataKey = key + "PropertyData";
    lua_pushlstring(L, dataKey.data(), dataKey.size());
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

// Reading the property yields the function, so a colon call reads it first and then passes the
// table as argument 1. The 0 is there because a property needs some stored data to be found.
LuaProperty LuaClass::functionProperty(const std::string& name, lua_CFunction function) {
    return LuaProperty{[function](lua_State* L, const engine::Value&) {
                           lua_pushcfunction(L, function);
                           return 1;
                       },
                       engine::Value(0), readOnly(name + " is read-only.")};
}

std::function<int(lua_State*)> LuaClass::readOnly(const std::string& message) {
    return [message](lua_State* L) -> int { lua_values::raise(L, message); };
}

int LuaClass::ignoreAssignment(lua_State*) {
    return 0;
}

double LuaClass::assignedNumber(lua_State* L) {
    // The type is tested because lua_tonumber would also accept the string "5"; here that raises.
    if (lua_type(L, 3) != LUA_TNUMBER) {
        lua_values::raise(L, "invalid argument #3 (number expected, got " +
                                 lua_values::typeName(L, 3) + ")");
    }
    return lua_tonumber(L, 3);
}

std::string LuaClass::assignedKey(lua_State* L) {
    return keyText(L, 2);
}

int LuaClass::indexHandler(lua_State* L) {
    ScriptBudget::checkDepth(L);
    const std::string key = keyText(L, 2);
    engine::Value data;
    const LuaProperty* property = findProperty(L, key, data);
    if (!property || !property->getter) {
        return 0;
    }
    // Copied: the getter may register objects and so replace the record it came from.
    const auto getter = property->getter;
    return luaGuarded(L, [&] { return getter(L, data); });
}

int LuaClass::newIndexHandler(lua_State* L) {
    ScriptBudget::checkDepth(L);
    const std::string key = keyText(L, 2);
    engine::Value data;
    const LuaProperty* property = findProperty(L, key, data);
    // Assigning an unknown key does nothing: no error is raised and no field appears in the table.
    if (!property || !property->setter) {
        return 0;
    }
    const auto setter = property->setter;
    // Builds the stack a setter relies on: table, key and value at 1 to 3, then the metatable at
    // 4.
    lua_settop(L, 3);
    lua_getmetatable(L, 1);
    return luaGuarded(L, [&] { return setter(L); });
}
