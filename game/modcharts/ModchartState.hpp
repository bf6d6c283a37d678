#pragma once

#include "engine/util/value.hpp"
#include "game/modcharts/LuaBudget.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;
class WiggleEffect;
namespace engine {
class Sprite;
}

// The host of a song's Lua modchart: opens the script's state, runs it, publishes the globals,
// functions and objects it may use, and takes the session's calls into it. Every entry into the
// state is a protected call within the script's budget (LuaBudget.hpp). Script errors end the
// call in progress and are otherwise dropped; a script that fails to load, passes a limit of its
// budget, or breaks the host's own reads and writes of its globals is reported with an alert and
// the game goes back to the freeplay list.
class ModchartState {
public:
    // The one open state; null before the first host and after die.
    static lua_State* lua;
    // Sprites the scripts made, by name; emptied when the state closes.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> luaSprites;

    // What every new host allows its script (tools and tests shorten the times).
    static ScriptLimits limits;

    // Wave effects the script made, by id ("1", "2", ...).
    std::map<std::string, std::shared_ptr<WiggleEffect>> luaWiggles;
    bool isStoryMode = false;

    ModchartState();
    ~ModchartState();
    ModchartState(const ModchartState&) = delete;
    ModchartState& operator=(const ModchartState&) = delete;

    // A new host for the current song (any state still open is closed first).
    static std::shared_ptr<ModchartState> createModchartState(bool isStoryMode = false);
    // A host running `source` instead of the song's file (tools and tests); it reads no files.
    static std::shared_ptr<ModchartState> fromSource(const std::string& source);

    // The song's file key from its chart name: spaces to "-", lower case, two renamed songs.
    static std::string songKey(const std::string& songName);
    // The script file of a song key (or of the StepMania folder); nothing for a key that would
    // leave the assets folder.
    static std::optional<std::filesystem::path> scriptPath(const std::string& key);
    static bool scriptExists(const std::string& key);

    // Calls the script's global function when it defines one; the result is dropped.
    void executeState(const std::string& name, std::vector<engine::Value> args);
    // The protected call's status: 0 when the function ran to its end.
    engine::Value callLua(const std::string& name, const std::vector<engine::Value>& args,
                          const std::optional<std::string>& type = std::nullopt);
    // A boolean, number, string or table global; null for anything else or a missing one.
    engine::Value getVar(const std::string& name, const std::string& type);
    // Stores the value as a Lua number (flags 1/0, null 0).
    void setVar(const std::string& name, const engine::Value& value);
    // Text converted by type: "array…" splits at "," ("arrayfloat", "arrayint"), "float", "int",
    // "bool" (true for exactly "true"); anything else unchanged.
    static engine::Value convert(const engine::Value& value,
                                 const std::optional<std::string>& type);
    // The top of the stack as text, popped.
    static std::string getLuaErrorMessage(lua_State* L);
    // How the session reads a global as a flag: true, "true", or a number whose whole part is not
    // 0.
    static bool isTrue(const engine::Value& value);

    // Closes this host's state and empties the lists of script objects.
    void die();
    // Closes the open state, whichever host has it, and drops the session's host: at the end of
    // a session and when the application exits, while what the state refers to is alive.
    static void closeCurrent();
    // Whether the script loaded and its state is still open.
    bool running() const { return own_ != nullptr; }

    // Loads `imageName`.png of the song's folder into a sprite fitted to the game area, adds it
    // (behind the characters when asked) and registers it as the global `spriteName`.
    std::string makeLuaSprite(const std::string& imageName, const std::string& spriteName,
                              bool drawBehind);

    // The alert's title.
    static constexpr const char* alertTitle = "Tobren Engine Modcharts";

private:
    // Opens the state and runs the chunk that `load` puts on the stack (its status).
    void start(const std::function<int(lua_State*)>& load);
    // One protected entry into the state; false (after the failure path) when the script broke
    // it. A script error inside a callback is not such a failure: callLua drops it.
    bool enter(double seconds, const std::function<void(lua_State*)>& body,
               const char* heading = runHeading);
    // The alert, the closed state and the way back to the freeplay list.
    void fail(const char* heading, const std::string& message);
    void failLoad(const std::string& message) { fail(loadHeading, message); }
    void writeStartGlobals();
    void publishFunctions();
    void registerObjects();
    void closeState();
    // Empties every list of script objects, so nothing of a closed state keeps the session's
    // cameras, characters and sprites alive.
    static void forgetObjects();
    static void forgetFunctions();

    static constexpr const char* loadHeading = "LUA COMPILE ERROR:\n";
    static constexpr const char* runHeading = "LUA ERROR:\n";

    std::unique_ptr<ScriptBudget> budget_;
    lua_State* own_ = nullptr;
    std::filesystem::path songFolder_;
    static ModchartState* owner_;
};
