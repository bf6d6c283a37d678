#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct lua_State;

// What one script may take from the game: the time of one call into it, its heap and the depth of
// the C stack below that call. Scripts arrive with songs, so a loop that never ends, a table grown
// without end or a recursion through C functions must end the script, never the game.
struct ScriptLimits {
    // The main chunk and the "start" callback.
    double loadSeconds = 3.0;
    // Every other callback, and the host's own reads and writes of globals.
    double callSeconds = 0.25;
    // Game work the script's calls of game functions may add to one call on top (loading a
    // character or an image takes a while; a loop of such calls still ends).
    double gameSeconds = 2.0;
    size_t heapBytes = size_t(256) << 20;
    // C stack the script's calls may use below the host's call (C functions that call back into
    // Lua, such as string.gsub with a function, take several kilobytes a level).
    size_t cStackBytes = size_t(1) << 20;
};

// A Lua state kept within ScriptLimits. The state allocates through the budget, which refuses
// memory past the cap; it runs without the JIT, whose compiled loops would never reach the
// instruction-count hook that checks the clock and the C stack. Once a limit is passed the state
// is stopped for good: every further instruction raises the same error, so no pcall in the script
// can go on, and the host is expected to close it.
class ScriptBudget {
public:
    enum class Stop { None, Time, Memory, Depth };

    explicit ScriptBudget(ScriptLimits limits = {});
    ~ScriptBudget();
    ScriptBudget(const ScriptBudget&) = delete;
    ScriptBudget& operator=(const ScriptBudget&) = delete;

    // A new state on this budget (JIT off, hook set); null when not even that fits. Closing it is
    // the caller's (lua_close), before the budget goes. Opening the jit library on it would turn
    // the JIT back on.
    lua_State* open();

    // Runs `body` on `L` as one protected call; within an outer call it shares that call's
    // deadline and stack base. 0 when it ran to its end, else the Lua error status with the
    // message on the stack (the budget's own text when a limit stopped it).
    int run(lua_State* L, double seconds, const std::function<void(lua_State*)>& body);

    Stop stopped() const { return stop_; }
    // Why the state stopped, for the player ("" while it runs).
    std::string stopText() const;
    size_t heapUsed() const { return used_; }
    const ScriptLimits& limits() const { return limits_; }
    // Whether a call of this budget is running (a host function inside the script).
    bool inCall() const { return depth_ > 0; }

    // The budget of a state opened by open(); null for any other state.
    static ScriptBudget* of(lua_State* L);
    // Raises the depth error when the C stack below the outermost call has passed its limit; C
    // functions that call back into Lua check it before they do.
    static void checkDepth(lua_State* L);
    // Raises the time error when the running call is past its deadline; long C work done for the
    // script (pattern matching) calls it now and then, since the hook cannot run inside C.
    static void checkTime(lua_State* L);
    // Runs host code that works on the state (registering an object, say) protected: inside a
    // running call it is part of that call, whose caller sees its errors; otherwise it is a call
    // of its own (callSeconds), whose failure goes to `onFailure` of the state's budget (which
    // may close the state) and is dropped on a state of any other kind.
    static void protect(lua_State* L, const std::function<void(lua_State*)>& body);

    // Game work done for the script, inside a call: its time counts against gameSeconds, not
    // against the call's own time.
    class GameWork {
    public:
        explicit GameWork(lua_State* L);
        ~GameWork();
        GameWork(const GameWork&) = delete;
        GameWork& operator=(const GameWork&) = delete;

    private:
        lua_State* L_;
        ScriptBudget* budget_;
        std::chrono::steady_clock::time_point began_;
    };

    // Told the message of a host call made through protect that failed.
    std::function<void(const std::string&)> onFailure;

private:
    static void* allocate(void* self, void* block, size_t oldSize, size_t newSize);
    static void hook(lua_State* L, struct lua_Debug* debug);
    [[noreturn]] void raiseStop(lua_State* L);
    bool pastDeadline() const;
    bool stackTooDeep() const;

    ScriptLimits limits_;
    size_t used_ = 0;
    Stop stop_ = Stop::None;
    double stopSeconds_ = 0;
    int depth_ = 0;
    int gameWork_ = 0;
    // The hook runs at the next instruction (after game work, which runs none).
    bool hookSoon_ = false;
    std::chrono::steady_clock::duration gameLeft_{};
    std::chrono::steady_clock::time_point deadline_;
    // The C stack at the outermost call, and the lowest address the script's calls may reach.
    uintptr_t stackBase_ = 0;
    uintptr_t stackFloor_ = 0;
};
