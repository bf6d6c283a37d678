#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

struct lua_State;

// What a song's script may use. Scripts arrive with songs, StepMania folders the player adds
// included, so they get the language and its pure libraries (base, table, string, math, bit,
// coroutine, the clock and date of os) but no files, processes, native code or debug access;
// Lua files load as text only, and only from the song's own folder. The library functions that
// call back into Lua from C check the state's C-stack limit (LuaBudget.hpp) first.
namespace lua_sandbox {

// Opens the allowed libraries on a fresh state. dofile, loadfile and require read only below
// `songFolder`; load and loadstring accept only source text.
void openLibraries(lua_State* L, const std::filesystem::path& songFolder);

// Loads a Lua source file as a function on the stack (0) or an error message (non-zero status).
// A precompiled file is refused.
int loadTextFile(lua_State* L, const std::filesystem::path& path);

// The file `name` names in `folder`, relative to it (or absolute), when it lies inside the folder
// after links and ".." are resolved; nothing for any other name.
std::optional<std::filesystem::path> fileInFolder(const std::filesystem::path& folder,
                                                  std::string_view name);

} // namespace lua_sandbox
