#pragma once

#include "engine/util/value.hpp"

#include <string>

struct lua_State;

// Plain values between the game and a script's Lua state.
namespace lua_values {

// Whole and fractional numbers become Lua numbers, flags booleans, texts strings, null nil, a
// list a table with keys 1..n and a record a table with string keys.
void push(lua_State* L, const engine::Value& value);

// A boolean, number (always fractional), string or table at `index`; anything else is null. A
// table is a list when every key is a whole number not below zero (key k lands at position
// k - 1), otherwise a record of its string keys; an empty table is an empty record.
engine::Value read(lua_State* L, int index);

// Lua's name of the type at `index` ("number", "string", ...).
std::string typeName(lua_State* L, int index);

// Raises a Lua error with `message` as plain text; never returns.
[[noreturn]] void raise(lua_State* L, const std::string& message);

} // namespace lua_values
