#pragma once

struct lua_State;

// string.find, match, gmatch and gsub for scripts, with the matching of the Lua library but
// interruptible: the library's matcher runs in C, where the budget's hook never runs, so a pattern
// that backtracks exponentially would hold the game. This one counts its steps and looks at the
// state's deadline (ScriptBudget::checkTime) every few thousand, and bounds its own recursion.
namespace lua_patterns {

// Replaces the four functions in the string table (which is also what method calls on strings
// reach, through the string metatable).
void install(lua_State* L);

} // namespace lua_patterns
