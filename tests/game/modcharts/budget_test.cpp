// Hostile scripts: loops that never end, heaps grown without end, recursion through C functions
// and globals whose metatables raise. Each ends the script through the error path (one alert,
// the state closed), within its budget, and the game goes on.
#include "game/modcharts/LuaBudget.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "host_fixture.hpp"

#include <lua.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using engine::Value;
using modchart_test::HostTest;

namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(ZESTREL_TEST_DATA_DIR "/modcharts/") + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class BudgetTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        saved_ = ModchartState::limits;
        ModchartState::limits.loadSeconds = 0.5;
        ModchartState::limits.callSeconds = 0.1;
        ModchartState::limits.heapBytes = size_t(64) << 20;
    }
    void TearDown() override {
        HostTest::TearDown();
        ModchartState::limits = saved_;
    }

private:
    ScriptLimits saved_;
};

enum class Entry { Load, Start, Update, Read };

TEST_F(BudgetTest, HostileScriptsEndThroughTheErrorPath) {
    struct Case {
        const char* file;
        Entry entry;
        const char* heading;
        const char* reason;
    };
    const char* compile = "LUA COMPILE ERROR:\n";
    const char* run = "LUA ERROR:\n";
    const char* tooLong = "the script ran too long";
    const char* tooBig = "the script used too much memory (more than 64 MB)";
    const char* tooDeep = "the script's calls went too deep (C stack overflow)";
    const Case cases[] = {
        {"loop_main.lua", Entry::Load, compile, tooLong},
        {"loop_start.lua", Entry::Start, run, tooLong},
        {"loop_update.lua", Entry::Update, run, tooLong},
        {"loop_pcall.lua", Entry::Load, compile, tooLong},
        {"loop_xpcall_handler.lua", Entry::Load, compile, tooLong},
        {"loop_coroutine.lua", Entry::Load, compile, tooLong},
        {"loop_global_index.lua", Entry::Read, run, tooLong},
        {"loop_pattern_backtrack.lua", Entry::Update, run, tooLong},
        {"memory_table.lua", Entry::Load, compile, tooBig},
        {"memory_rep.lua", Entry::Load, compile, tooBig},
        {"memory_pcall.lua", Entry::Load, compile, tooBig},
        {"cstack_gsub.lua", Entry::Load, compile, tooDeep},
        {"cstack_gsub_table.lua", Entry::Load, compile, tooDeep},
        {"cstack_coroutine.lua", Entry::Load, compile, tooDeep},
        {"cstack_resume.lua", Entry::Load, compile, tooDeep},
        {"global_index_error.lua", Entry::Read, run, "no global missing"},
        // The host's first write, of the start globals, runs the script's __newindex.
        {"global_newindex_error.lua", Entry::Load, run, "cannot set difficulty"},
        // newproxy is not there: userdata with __gc would run script code with hooks off.
        {"gc_error.lua", Entry::Load, compile, "attempt to call global 'newproxy'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.clear();
        // Only the loops wait for the clock; the rest must reach their own limit first, however
        // busy the machine.
        const bool timed = std::string(c.reason) == tooLong;
        ModchartState::limits.loadSeconds = timed ? 0.5 : 20;
        const std::string source = fixture(c.file);
        ASSERT_FALSE(source.empty());
        const auto began = std::chrono::steady_clock::now();
        load(source);
        switch (c.entry) {
        case Entry::Load:
            break;
        case Entry::Start:
            host->executeState("start", {Value("lua-test")});
            break;
        case Entry::Update:
            host->executeState("update", {Value(0.016)});
            break;
        case Entry::Read:
            EXPECT_TRUE(host->getVar("missing", "bool").isNull());
            break;
        }
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_LT(took, timed ? 10.0 : 30.0);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, ModchartState::alertTitle);
        EXPECT_EQ(alerts[0].text.rfind(c.heading, 0), 0u) << alerts[0].text;
        EXPECT_NE(alerts[0].text.find(c.reason), std::string::npos) << alerts[0].text;
        EXPECT_FALSE(host->running());
        EXPECT_EQ(ModchartState::lua, nullptr);
        // A closed host takes further calls quietly.
        EXPECT_EQ(host->callLua("update", {}), Value(LUA_ERRRUN));
        EXPECT_TRUE(host->getVar("difficulty", "").isNull());
        EXPECT_EQ(alerts.size(), 1u);
    }
}

TEST_F(BudgetTest, ScriptsWithinTheBudgetRunAsBefore) {
    // Deep but bounded recursion of every kind, big but bounded tables, and a stop caught by
    // nothing that matters: none of it trips a limit.
    load(R"(
local function depth(n) if n == 0 then return 0 end return 1 + depth(n - 1) end
deep = depth(10000)
local function nest(n) if n == 0 then return "y" end return (("x"):gsub(".", function() return nest(n - 1) end)) end
nested = #nest(20)
local t = {} for i = 1, 100000 do t[i] = i end
counted = #t
local co = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)
yielded = co() + co() + co()
caught = select(2, xpcall(function() error("inner", 0) end, function(e) return "handled " .. e end))
failed = select(2, xpcall(function() error("inner", 0) end, function(e) error("again") end))
sorted = {3, 1, 2} table.sort(sorted, function(a, b) return a > b end)
function update(elapsed) frames = (frames or 0) + 1 end
)");
    ASSERT_TRUE(host->running());
    EXPECT_EQ(global("deep"), Value(10000.0));
    EXPECT_EQ(global("nested"), Value(1.0));
    EXPECT_EQ(global("counted"), Value(100000.0));
    EXPECT_EQ(global("yielded"), Value(6.0));
    EXPECT_EQ(global("caught"), Value("handled inner"));
    EXPECT_EQ(global("failed"), Value("error in error handling"));
    EXPECT_EQ(global("sorted"), Value::list({Value(3.0), Value(2.0), Value(1.0)}));
    for (int i = 0; i < 50; ++i) {
        host->executeState("update", {Value(0.016)});
    }
    EXPECT_EQ(global("frames"), Value(50.0));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(BudgetTest, AnErrorInACallbackIsStillDroppedAndTheNextCallRuns) {
    load("function update() calls = (calls or 0) + 1 error('every frame') end");
    EXPECT_EQ(host->callLua("update", {}), Value(LUA_ERRRUN));
    EXPECT_EQ(host->callLua("update", {}), Value(LUA_ERRRUN));
    EXPECT_EQ(global("calls"), Value(2.0));
    // A raising __index on the callback's own lookup counts as that callback's error.
    run("setmetatable(_G, {__index = function(_, k) if k == 'beatHit' then error('no') end end})");
    EXPECT_EQ(host->callLua("beatHit", {}), Value(LUA_ERRRUN));
    EXPECT_TRUE(host->running());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(BudgetTest, ObjectsTheGameRegistersGoThroughTheProtectedPath) {
    load("setmetatable(_G, {__newindex = function(t, k, v) if k == 'Probe' then "
         "error('refused ' .. k) end rawset(t, k, v) end})");
    ASSERT_TRUE(host->running());
    LuaClass probe;
    probe.className = "Probe";
    probe.Register(ModchartState::lua);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("refused Probe"), std::string::npos) << alerts[0].text;
    EXPECT_FALSE(host->running());
    EXPECT_TRUE(LuaStorage::objectProperties.empty());
}

TEST_F(BudgetTest, GameWorkTheScriptAsksForCountsApart) {
    ModchartState::limits.gameSeconds = 0.5;
    load("function once() return Slow.value end\n"
         "function loop() while true do local _ = Slow.value end end\n");
    // A property whose game side takes longer than a whole call may (a character loading).
    LuaClass slow;
    slow.className = "Slow";
    slow.properties["value"] =
        LuaProperty{[](lua_State* L, const Value&) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                        lua_pushnumber(L, 1);
                        return 1;
                    },
                    Value(0), nullptr};
    slow.Register(ModchartState::lua);
    EXPECT_EQ(host->callLua("once", {}), Value(0));
    EXPECT_TRUE(host->running());
    EXPECT_TRUE(alerts.empty());

    // Asking for it without end still ends, once the game work allowed is spent.
    const auto began = std::chrono::steady_clock::now();
    host->executeState("loop", {});
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(host->running());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("the script ran too long"), std::string::npos);
    EXPECT_GT(took, 0.5);
    EXPECT_LT(took, 5.0);
}

// LuaJIT runs no count hook inside a compiled trace: with the JIT on, a loop it compiles never
// reaches the hook, which is why the modchart state runs with the JIT off.
TEST(ScriptJit, TheBudgetStopsALoopTheJitWouldHideFromItsHook) {
    const char* finite = "local x = 0 for i = 1, 1e7 do x = x + i end";
    static int hooks = 0;
    lua_State* jitOn = luaL_newstate();
    luaL_openlibs(jitOn);
    lua_sethook(
        jitOn, [](lua_State*, lua_Debug*) { ++hooks; }, LUA_MASKCOUNT, 1000);
    ASSERT_EQ(luaL_dostring(jitOn, finite), 0);
    lua_close(jitOn);
    // About 30,000 in the interpreter.
    EXPECT_LT(hooks, 100);

    ScriptLimits limits;
    limits.loadSeconds = limits.callSeconds = 0.05;
    ScriptBudget budget(limits);
    lua_State* L = budget.open();
    ASSERT_NE(L, nullptr);
    const auto began = std::chrono::steady_clock::now();
    // (No libraries: opening the jit library would turn the JIT back on.)
    const int status = budget.run(L, 0.05, [](lua_State* S) {
        if (luaL_loadstring(S, "local x = 0 while true do x = x + 1 end") != 0) {
            lua_error(S);
        }
        lua_call(S, 0, 0);
    });
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(status, LUA_ERRRUN);
    EXPECT_EQ(budget.stopped(), ScriptBudget::Stop::Time);
    EXPECT_EQ(budget.stopText(), "the script ran too long (one call may take 50 ms)");
    EXPECT_LT(took, 2.0);
    lua_close(L);
}

TEST(ScriptHeap, TheHeapNeverPassesItsCap) {
    ScriptLimits limits;
    limits.heapBytes = size_t(8) << 20;
    ScriptBudget budget(limits);
    lua_State* L = budget.open();
    ASSERT_NE(L, nullptr);
    size_t highest = 0;
    const int status = budget.run(L, 1, [&](lua_State* S) {
        lua_pushcfunction(S, luaopen_base);
        lua_call(S, 0, 0);
        lua_pushcfunction(S, luaopen_math);
        lua_call(S, 0, 0);
        lua_pushcfunction(S, [](lua_State* T) {
            lua_pushnumber(T, lua_Number(ScriptBudget::of(T)->heapUsed()));
            return 1;
        });
        lua_setglobal(S, "heap");
        // The script catches each refusal and keeps a record of what it saw.
        if (luaL_loadstring(S, "highest = 0 for round = 1, 100 do pcall(function() local t = {} "
                               "while true do t[#t + 1] = {} highest = math.max(highest, "
                               "heap()) end end) end") != 0) {
            lua_error(S);
        }
        lua_call(S, 0, 0);
    });
    EXPECT_NE(status, 0);
    EXPECT_EQ(budget.stopped(), ScriptBudget::Stop::Memory);
    lua_getglobal(L, "highest");
    highest = size_t(lua_tonumber(L, -1));
    lua_pop(L, 1);
    EXPECT_GT(highest, size_t(6) << 20);
    EXPECT_LE(budget.heapUsed(), (size_t(8) << 20) + (size_t(64) << 10));
    lua_close(L);
    EXPECT_EQ(budget.heapUsed(), 0u);
}

} // namespace
