/*
 * Gives scripts the running session's health and accuracy and a way to change its stage. Getters,
 * setters and changeStage look up PlayState::instance on each call instead of keeping it, so one
 * registered object can serve successive sessions. Without a session, reads give 0 and valid
 * requests do nothing.
 */
#include "game/modcharts/LuaGame.hpp"

#include "game/actors/Stage.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/ModchartProps.hpp"

#include <lua.hpp>

lua_State* LuaGame::state = nullptr;

LuaGame::LuaGame() {
    registerModchartProps();
    className = "Game";
    const PlayState* session = PlayState::instance;
    properties["health"] =
        LuaProperty{[](lua_State* L, const engine::Value&) {
                        lua_pushnumber(L, PlayState::instance ? PlayState::instance->health : 0);
                        return 1;
                    },
                    engine::Value(session ? session->health : 0.0),
                    [](lua_State* L) {
                        // A numeric string counts, anything else is 0.
                        const double health = lua_tonumber(L, 3);
                        if (PlayState::instance) {
                            PlayState::instance->health = health;
                        }
                        return 0;
                    }};
    // Stricter than health: assigning the string "90" raises here, whereas health would take it as
    // 90.
    properties["accuracy"] =
        LuaProperty{[](lua_State* L, const engine::Value&) {
                        lua_pushnumber(L, PlayState::instance ? PlayState::instance->accuracy : 0);
                        return 1;
                    },
                    engine::Value(session ? session->accuracy : 0.0), &LuaGame::SetNumProperty};
    properties["changeStage"] = functionProperty("changeStage", &LuaGame::changeStage);
}

void LuaGame::Register(lua_State* L) {
    state = L;
    LuaClass::Register(L);
}

int LuaGame::SetNumProperty(lua_State* L) {
    const double value = assignedNumber(L);
    const std::string key = assignedKey(L);
    if (!PlayState::instance) {
        return 0;
    }
    return writeByName(L, *PlayState::instance, key, value);
}

int LuaGame::changeStage(lua_State* L) {
    size_t size = 0;
    // The name is checked before the session, so a call without one raises even when no session
    // runs.
    const char* nameText = luaL_checklstring(L, 2, &size);
    const std::string name(nameText, size);
    PlayState* session = PlayState::instance;
    if (!session) {
        return 0;
    }
    return luaGuarded(L, [&] {
        // The old layers are taken out first, because their list is reached through
        // PlayState::Stage, which is about to be replaced. Going from a stage with three layers to
        // one with two means three removals, then two additions.
        if (PlayState::Stage) {
            for (const auto& layer : PlayState::Stage->toAdd) {
                session->removeObject(layer);
            }
        }
        PlayState::Stage = std::make_shared<Stage>(name);
        for (const auto& layer : PlayState::Stage->toAdd) {
            session->addObject(layer);
        }
        return 0;
    });
}
