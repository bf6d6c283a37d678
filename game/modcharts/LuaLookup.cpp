#include "game/modcharts/LuaLookup.hpp"

#include "game/modcharts/LuaBudget.hpp"
#include "game/modcharts/LuaValues.hpp"

#include <lua.hpp>

namespace lua_lookup {

std::optional<std::string> idOf(lua_State* L) {
    // The field may be read through the script's own __index, which may call back here.
    ScriptBudget::checkDepth(L);
    lua_getfield(L, 1, "id");
    std::optional<std::string> id;
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        id = std::string(text, size);
    }
    lua_pop(L, 1);
    return id;
}

void notFound(lua_State* L, const std::string& kind, const std::optional<std::string>& id) {
    lua_values::raise(L,
                      "Failure to tween (couldn't find " + kind + " " + id.value_or("null") + ")");
}

} // namespace lua_lookup
