#pragma once

#include "engine/util/value.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct lua_State;
class WiggleEffect;

// The Lua host of a song's modchart. Scripts are found but not run yet: the host keeps the
// globals it is given and answers every call as a script without that function would.
class ModchartState {
public:
    // The Lua state the script objects register into; null while scripts do not run.
    static lua_State* lua;

    // The song's script file "data/<key>/modchart.lua" (the StepMania folder's for a StepMania
    // song). A key that would leave the data folder has no script.
    static bool scriptExists(const std::string& songKey);

    static std::shared_ptr<ModchartState> createModchartState(bool isStoryMode);

    // Calls the script's global function when it defines one; null otherwise.
    engine::Value executeState(const std::string& name, std::vector<engine::Value> args);
    void setVar(const std::string& name, engine::Value value);
    // A missing global reads null; `kind` ("bool", "float") converts a present one.
    engine::Value getVar(const std::string& name, const std::string& kind) const;
    // Closes the script.
    void die();

    std::map<std::string, std::shared_ptr<WiggleEffect>> luaWiggles;
    // The functions asked for, in order (what a script would have received).
    std::vector<std::string> calls;
    bool isStoryMode = false;
    bool closed = false;

private:
    std::map<std::string, engine::Value> globals_;
};
