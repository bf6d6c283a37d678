#include "game/modcharts/LuaSandbox.hpp"
#include "game/modcharts/LuaPatterns.hpp"

#include "game/modcharts/LuaBudget.hpp"

#include <lua.hpp>

#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace lua_sandbox {

namespace {

constexpr const char* folderKey = "zestrel.songFolder";
constexpr const char* modulesKey = "zestrel.modules";

fs::path songFolderOf(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, folderKey);
    fs::path folder = lua_isstring(L, -1) ? fs::path(lua_tostring(L, -1)) : fs::path();
    lua_pop(L, 1);
    return folder;
}

// The chunk from a string, text only; the usual nil-and-message result on failure.
int loadChunk(lua_State* L, const char* text, size_t size, const char* chunkName) {
    if (luaL_loadbufferx(L, text, size, chunkName, "t") != 0) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    return 1;
}

// Sets the environment of the loaded function at the top from the value at `envIndex`.
void applyEnvironment(lua_State* L, int envIndex) {
    if (lua_isnoneornil(L, envIndex) || lua_isnil(L, -1)) {
        return;
    }
    lua_pushvalue(L, envIndex);
    lua_setfenv(L, -2);
}

int safeLoadString(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* name = luaL_optstring(L, 2, text);
    return loadChunk(L, text, size, name);
}

int safeLoad(lua_State* L) {
    ScriptBudget::checkDepth(L);
    const char* name = luaL_optstring(L, 2, "=(load)");
    int results = 0;
    if (lua_type(L, 1) == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, 1, &size);
        results = loadChunk(L, text, size, name);
    } else {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        // The reader's pieces, joined, then loaded as one text.
        luaL_Buffer buffer;
        luaL_buffinit(L, &buffer);
        for (;;) {
            lua_pushvalue(L, 1);
            lua_call(L, 0, 1);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (!lua_isstring(L, -1)) {
                return luaL_error(L, "reader function must return a string");
            }
            if (lua_objlen(L, -1) == 0) {
                lua_pop(L, 1);
                break;
            }
            luaL_addvalue(&buffer);
        }
        luaL_pushresult(&buffer);
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        results = loadChunk(L, text, size, name);
    }
    if (results == 1) {
        applyEnvironment(L, 4);
    }
    return results;
}

// Loads the named file of the song's folder; false with the message pushed when refused.
bool loadSongFile(lua_State* L, const char* name) {
    const auto path = fileInFolder(songFolderOf(L), name ? name : "");
    if (!path) {
        lua_pushfstring(L, "cannot read '%s': not a file of the song's folder", name ? name : "");
        return false;
    }
    return loadTextFile(L, *path) == 0;
}

int safeLoadFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    if (!loadSongFile(L, name)) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    return 1;
}

int safeDoFile(lua_State* L) {
    ScriptBudget::checkDepth(L);
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    if (!loadSongFile(L, name)) {
        return lua_error(L);
    }
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

bool plainModuleName(const char* name, size_t size) {
    if (size == 0) {
        return false;
    }
    for (size_t i = 0; i < size; ++i) {
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                        (c == '.' && i > 0 && name[i - 1] != '.');
        if (!ok) {
            return false;
        }
    }
    return name[size - 1] != '.';
}

// Lua modules of the song's folder: "a.b" is the file "a/b.lua", run once and kept.
int safeRequire(lua_State* L) {
    ScriptBudget::checkDepth(L);
    size_t size = 0;
    const char* name = luaL_checklstring(L, 1, &size);
    lua_settop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, modulesKey);
    lua_getfield(L, 2, name);
    if (!lua_isnil(L, -1)) {
        return 1;
    }
    lua_pop(L, 1);
    if (!plainModuleName(name, size)) {
        return luaL_error(L, "module '%s' not found", name);
    }
    std::string file(name, size);
    for (char& c : file) {
        if (c == '.') {
            c = '/';
        }
    }
    file += ".lua";
    if (!loadSongFile(L, file.c_str())) {
        return luaL_error(L, "module '%s' not found: %s", name, lua_tostring(L, -1));
    }
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, name);
    return 1;
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Keeps only the clock and date of os.
void trimOs(lua_State* L) {
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 3);
    for (const char* kept : {"time", "clock", "date"}) {
        lua_getfield(L, -2, kept);
        lua_setfield(L, -2, kept);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);
}

void setGlobalFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setglobal(L, name);
}

// The library function in upvalue 1, called after the C-stack check. Each call of a C function
// that calls back into Lua takes C stack the Lua stack limit does not count.
int depthChecked(lua_State* L) {
    ScriptBudget::checkDepth(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// coroutine.wrap, whose function resumes the coroutine from C as well.
int depthCheckedWrap(lua_State* L) {
    ScriptBudget::checkDepth(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    lua_pushcclosure(L, &depthChecked, 1);
    return 1;
}

void checkDepthOf(lua_State* L, const char* library, const char* name,
                  lua_CFunction wrapper = &depthChecked) {
    lua_getglobal(L, library);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// xpcall's handler runs where the error was raised; when that was the budget's hook, LuaJIT
// runs it with hooks off, so a handler that loops would never be stopped. This one runs the
// handler after the protected call has returned, where the hook sees it. (The handler sees no
// stack of the error; without the debug library a script cannot tell.)
constexpr const char* xpcallSource = R"(
local pcall = pcall
local function finish(handler, ok, ...)
    if ok then return true, ... end
    local handled, value = pcall(handler, (...))
    if handled then return false, value end
    return false, "error in error handling"
end
return function(f, handler, ...) return finish(handler, pcall(f, ...)) end
)";

void replaceXpcall(lua_State* L) {
    if (luaL_loadbuffer(L, xpcallSource, std::strlen(xpcallSource), "=xpcall") != 0) {
        lua_error(L);
    }
    lua_call(L, 0, 1);
    lua_setglobal(L, "xpcall");
}

} // namespace

void openLibraries(lua_State* L, const fs::path& songFolder) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    openLibrary(L, luaopen_os, LUA_OSLIBNAME);
    trimOs(L);

    const std::string folder = songFolder.string();
    lua_pushlstring(L, folder.data(), folder.size());
    lua_setfield(L, LUA_REGISTRYINDEX, folderKey);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, modulesKey);

    setGlobalFunction(L, "load", safeLoad);
    setGlobalFunction(L, "loadstring", safeLoadString);
    setGlobalFunction(L, "loadfile", safeLoadFile);
    setGlobalFunction(L, "dofile", safeDoFile);
    setGlobalFunction(L, "require", safeRequire);

    // Userdata with a __gc would run script code inside the collector, where LuaJIT disables
    // hooks; newproxy is the only way a script can make one.
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    replaceXpcall(L);
    lua_patterns::install(L);
    checkDepthOf(L, LUA_STRLIBNAME, "gsub");
    checkDepthOf(L, LUA_TABLIBNAME, "sort");
    checkDepthOf(L, LUA_COLIBNAME, "resume");
    checkDepthOf(L, LUA_COLIBNAME, "wrap", &depthCheckedWrap);
}

int loadTextFile(lua_State* L, const fs::path& path) {
    return luaL_loadfilex(L, path.string().c_str(), "t");
}

std::optional<fs::path> fileInFolder(const fs::path& folder, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos || folder.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    const fs::path given(name);
    const fs::path candidate =
        fs::weakly_canonical(given.is_absolute() ? given : folder / given, error);
    if (error) {
        return std::nullopt;
    }
    // Inside: the folder is a leading part of the path (and not the path itself).
    auto b = base.begin();
    auto c = candidate.begin();
    for (; b != base.end(); ++b, ++c) {
        if (b->empty() && std::next(b) == base.end()) {
            break; // a trailing separator
        }
        if (c == candidate.end() || *b != *c) {
            return std::nullopt;
        }
    }
    if (c == candidate.end()) {
        return std::nullopt;
    }
    return candidate;
}

} // namespace lua_sandbox
