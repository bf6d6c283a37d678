/*
 * Converts engine values to Lua values and back by walking nested lists and records recursively,
 * with one depth limit for both directions. Pushing adds exactly one stack slot and reading leaves
 * the stack as it was, and the recursive steps rely on both. Errors raised here leave through Lua
 * and do not come back to the caller.
 */
#include "game/modcharts/LuaValues.hpp"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <map>

namespace lua_values {

namespace {

// Deeper (or cyclic) tables read as null past this depth.
constexpr int maxDepth = 32;
// A list holds every position up to its highest key, so one huge key would allocate them all;
// a table with a key past this reads as a record instead.
constexpr double maxListKey = 1 << 20;

// Every path pushes exactly one value, nil included; the table writes below count on it for their
// -2 and -3 offsets.
void pushAt(lua_State* L, const engine::Value& value, int depth) {
    switch (value.type()) {
    case engine::ValueType::Null:
        lua_pushnil(L);
        return;
    case engine::ValueType::Bool:
        lua_pushboolean(L, value.toBool() ? 1 : 0);
        return;
    case engine::ValueType::Int:
    case engine::ValueType::Float:
        lua_pushnumber(L, value.toFloat());
        return;
    case engine::ValueType::String:
        lua_pushlstring(L, value.asString().data(), value.asString().size());
        return;
    case engine::ValueType::List: {
        if (depth >= maxDepth) {
            lua_pushnil(L);
            return;
        }
        const auto& items = value.items();
        lua_createtable(L, int(items.size()), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            pushAt(L, items[i], depth + 1);
            // Lua lists start at 1, so items[0] goes to key 1. The new element is on top, which
            // puts the table at -2.
            lua_rawseti(L, -2, int(i + 1));
        }
        return;
    }
    case engine::ValueType::Map: {
        if (depth >= maxDepth) {
            lua_pushnil(L);
            return;
        }
        lua_createtable(L, 0, int(value.size()));
        for (const auto& [key, item] : value.entries()) {
            lua_pushlstring(L, key.data(), key.size());
            pushAt(L, item, depth + 1);
            lua_rawset(L, -3);
        }
        return;
    }
    }
    lua_pushnil(L);
}

bool isListKey(lua_State* L, int index) {
    // The type is tested first because lua_tonumber would also accept a string such as "1". Key 3
    // passes, 2.5 and -1 do not; 0 passes but is dropped later.
    if (lua_type(L, index) != LUA_TNUMBER) {
        return false;
    }
    const double key = lua_tonumber(L, index);
    return key >= 0 && std::floor(key) == key && key <= maxListKey;
}

engine::Value readAt(lua_State* L, int index, int depth);

engine::Value readTable(lua_State* L, int index, int depth) {
    if (depth >= maxDepth || !lua_checkstack(L, 4)) {
        return engine::Value();
    }
    // The traversal pushes keys and values, so a relative index would drift. With five slots in
    // use, -1 becomes 5.
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    bool allWhole = true;
    bool any = false;
    // The first pass only classifies the keys. Popping the value and leaving the key is what
    // lua_next needs to go on.
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        any = true;
        if (!isListKey(L, -2)) {
            allWhole = false;
        }
        lua_pop(L, 1);
    }
    if (!any) {
        return engine::Value::map();
    }
    if (allWhole) {
        // lua_next gives keys in no fixed order, so the items are gathered by position before the
        // length is known. Keys 1 and 3 give a list of three with null in the middle; a table with
        // only key 0 gives an empty list.
        std::map<size_t, engine::Value> byPosition;
        size_t length = 0;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            const auto key = size_t(lua_tonumber(L, -2));
            if (key >= 1) {
                byPosition[key - 1] = readAt(L, -1, depth + 1);
                length = std::max(length, key);
            }
            lua_pop(L, 1);
        }
        engine::Value::List items(length);
        for (auto& [position, item] : byPosition) {
            items[position] = std::move(item);
        }
        return engine::Value::list(std::move(items));
    }
    engine::Value record = engine::Value::map();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Number keys of a mixed table are skipped. Calling lua_tolstring on one would turn the
        // key into a string in place and confuse lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            size_t size = 0;
            const char* key = lua_tolstring(L, -2, &size);
            record.set(std::string(key, size), readAt(L, -1, depth + 1));
        }
        lua_pop(L, 1);
    }
    return record;
}

engine::Value readAt(lua_State* L, int index, int depth) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return engine::Value(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        return engine::Value(double(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        return engine::Value(std::string(text, size));
    }
    case LUA_TTABLE:
        return readTable(L, index, depth);
    default:
        return engine::Value();
    }
}

} // namespace

void push(lua_State* L, const engine::Value& value) {
    pushAt(L, value, 0);
}

engine::Value read(lua_State* L, int index) {
    return readAt(L, index, 0);
}

std::string typeName(lua_State* L, int index) {
    return lua_typename(L, lua_type(L, index));
}

void raise(lua_State* L, const std::string& message) {
    // The text is copied into Lua before the jump, and lua_error adds no source position to it.
    lua_pushlstring(L, message.data(), message.size());
    lua_error(L);
    // lua_error does not return.
    std::abort();
}

} // namespace lua_values
