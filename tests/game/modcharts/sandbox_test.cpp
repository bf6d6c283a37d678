// What a song's script can and cannot reach.
#include "game/modcharts/LuaSandbox.hpp"
#include "host_fixture.hpp"

#include <lua.hpp>

using namespace modchart_test;
using engine::Value;

namespace {

// The bytecode of a small chunk, as a precompiler would write it.
std::string bytecodeOf(const std::string& source) {
    // Compiling needs no libraries, so the state stays bare. Source that does not compile gives an
    // empty string, which the caller checks.
    lua_State* L = luaL_newstate();
    std::string out;
    if (luaL_loadstring(L, source.c_str()) == 0) {
        lua_dump(
            L,
            [](lua_State*, const void* data, size_t size, void* target) {
                // Lua may hand over the chunk in several blocks, so each is appended. The lambda
                // has to be free of captures to serve as a C callback, which is why the string
                // comes in through the user pointer; returning 0 asks for the next block.
                static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
                return 0;
            },
            &out);
    }
    lua_close(L);
    return out;
}

} // namespace

TEST_F(HostTest, OnlyThePureLibrariesAreThere) {
    // The dotted names also show that os itself is there: if it were nil, indexing it would raise
    // an error and the text would not be empty.
    const char* absent[] = {"io",      "debug",      "ffi",         "jit",       "package",
                            "module",  "os.execute", "os.getenv",   "os.remove", "os.rename",
                            "os.exit", "os.tmpname", "os.setlocale"};
    for (const char* name : absent) {
        EXPECT_EQ(run(std::string("assert(") + name + " == nil)"), "") << name;
    }
    const char* present[] = {"print",      "pairs",    "pcall",          "setmetatable",
                             "rawset",     "tostring", "table.insert",   "string.format",
                             "math.floor", "bit.band", "coroutine.wrap", "os.time",
                             "os.clock",   "os.date"};
    for (const char* name : present) {
        EXPECT_EQ(run(std::string("assert(type(") + name + ") == 'function')"), "") << name;
    }
    EXPECT_EQ(run("local co = coroutine.wrap(function(a) coroutine.yield(a + 1) end)\n"
                  "assert(co(1) == 2)\n"
                  "assert(bit.bor(1, 2) == 3 and string.rep('a', 3) == 'aaa')\n"
                  "assert(type(os.date('%Y')) == 'string' and os.time() > 0)"),
              "");
    // Native modules and the libraries left out stay out through require.
    for (const char* module : {"ffi", "jit", "io", "os", "debug", "socket"}) {
        EXPECT_NE(run(std::string("require('") + module + "')"), "") << module;
    }
}

TEST_F(HostTest, BytecodeIsRefused) {
    const std::string compiled = bytecodeOf("x = 1");
    ASSERT_FALSE(compiled.empty());
    // Precompiled Lua chunks begin with the escape byte. Without this check the refusals below
    // could be passing on something that is not bytecode.
    ASSERT_EQ(compiled[0], '\x1b');
    writeFile(songFolder() / "compiled.luac", compiled);

    // loadstring reports a refusal by returning nil and a message instead of raising. f and e are
    // globals so that the message can be read after the snippet ends.
    EXPECT_EQ(run("f, e = loadstring(string.dump(function() return 1 end)); assert(f == nil)"), "");
    EXPECT_NE(global("e").toString().find("wrong mode"), std::string::npos)
        << global("e").toString();
    EXPECT_EQ(run("f, e = load(string.dump(function() return 1 end)); assert(f == nil)"), "");
    // Here the chunk comes from a reader function: the first call returns the bytecode, the second
    // nil, which ends the input. The refusal has to hold for this form as well.
    EXPECT_EQ(run("local parts = {string.dump(function() end)}\n"
                  "f = load(function() return table.remove(parts) end); assert(f == nil)"),
              "");
    EXPECT_EQ(run("f, e = loadfile('compiled.luac'); assert(f == nil)"), "");
    EXPECT_NE(run("dofile('compiled.luac')"), "");
    // Source text still loads, with an environment of its own when given one.
    EXPECT_EQ(run("local env = {}; load('y = 2', 'chunk', 't', env)(); assert(env.y == 2)"), "");
    EXPECT_EQ(run("assert(loadstring('return 3')() == 3)"), "");

    // A compiled main script is refused with the load alert.
    writeFile(songFolder() / "modchart.lua", compiled);
    // The new host reads the file just written, replacing the one the fixture had.
    host = ModchartState::createModchartState();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text.rfind("LUA COMPILE ERROR:\n", 0), 0u);
    EXPECT_NE(alerts[0].text.find("wrong mode"), std::string::npos) << alerts[0].text;
    EXPECT_FALSE(host->running());
}

TEST_F(HostTest, FilesLoadOnlyFromTheSongFolder) {
    writeFile(songFolder() / "helper.lua", "helped = (helped or 0) + 1; return 'helper'");
    writeFile(songFolder() / "lib/util.lua", "return {twice = function(x) return 2 * x end}");
    // These targets exist and would set escaped if run, so a refusal cannot be mistaken for a
    // missing file.
    writeFile(scratch_ / "assets/data/other/modchart.lua", "escaped = true");
    writeFile(scratch_ / "secret.lua", "escaped = true");
    // By its name the link lies in the song folder; only resolving it reveals the target outside.
    fs::create_symlink(scratch_ / "secret.lua", songFolder() / "link.lua");

    EXPECT_EQ(run("assert(dofile('helper.lua') == 'helper')"), "");
    EXPECT_EQ(run("assert(loadfile('helper.lua'))()"), "");
    // dofile and loadfile each ran the helper once, and each run adds 1.
    EXPECT_EQ(global("helped"), Value(2.0));
    // The dot in a module name stands for a folder, so lib.util is lib/util.lua.
    EXPECT_EQ(run("assert(require('lib.util').twice(4) == 8); assert(require('lib.util'))"), "");

    const char* outside[] = {"../other/modchart.lua", "../../../secret.lua", "link.lua",
                             "/etc/hostname", "lib/../../other/modchart.lua"};
    for (const char* name : outside) {
        const std::string error = run(std::string("dofile('") + name + "')");
        EXPECT_NE(error.find("not a file of the song's folder"), std::string::npos)
            << name << ": " << error;
        EXPECT_EQ(run(std::string("assert(loadfile('") + name + "') == nil)"), "") << name;
    }
    EXPECT_NE(run("require('..secret')"), "");
    EXPECT_TRUE(global("escaped").isNull());
}

TEST_F(HostTest, AMainChunkReachingOutsideShowsTheAlert) {
    writeFile(scratch_ / "assets/data/other/payload.lua", "escaped = true");
    // The chunk compiles and fails only when it runs, yet the outcome is that of a compile error:
    // the same alert heading and a host that is not running.
    load("dofile('../other/payload.lua')");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tobren Engine Modcharts");
    EXPECT_EQ(alerts[0].text.rfind("LUA COMPILE ERROR:\n", 0), 0u);
    EXPECT_NE(alerts[0].text.find("cannot read '../other/payload.lua'"), std::string::npos)
        << alerts[0].text;
    EXPECT_FALSE(host->running());
}

TEST(ModchartSandbox, FileInFolder) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("zestrel-sandbox-folder-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    // None of the named files is created, so the answer depends on where a path leads and not on
    // whether a file is there.
    EXPECT_TRUE(lua_sandbox::fileInFolder(folder, "a.lua"));
    // Going up is accepted as long as the resolved path, here a.lua, ends inside the folder.
    EXPECT_TRUE(lua_sandbox::fileInFolder(folder, "sub/../a.lua"));
    EXPECT_TRUE(lua_sandbox::fileInFolder(folder, (folder / "sub/a.lua").string()));
    // An empty name and "." lead to the folder itself, which is not a file in it.
    EXPECT_FALSE(lua_sandbox::fileInFolder(folder, ""));
    EXPECT_FALSE(lua_sandbox::fileInFolder(folder, "."));
    EXPECT_FALSE(lua_sandbox::fileInFolder(folder, "../a.lua"));
    // The explicit length keeps the zero byte in the name; file functions that take C strings
    // would see only "a".
    EXPECT_FALSE(lua_sandbox::fileInFolder(folder, std::string("a\0b", 3)));
    // The path begins with the same characters as the folder but belongs to a sibling, so
    // comparing text prefixes would wrongly accept it.
    EXPECT_FALSE(lua_sandbox::fileInFolder(folder, (folder.string() + "-other/a.lua")));
    fs::remove_all(folder);
}
