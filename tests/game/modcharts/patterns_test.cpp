// The scripts' own pattern functions against the library's: same results, same errors, and a
// stop when a match runs past the call's time.
#include "game/modcharts/LuaBudget.hpp"
#include "game/modcharts/LuaSandbox.hpp"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every pattern function on the globals S, P, I, PL; the result or error of each call, apart by
// a record separator (subjects hold newlines).
constexpr const char* probeSource = R"(
local S, P, I, PL = S, P, I, PL
local function ser(...)
    local out = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        out[#out + 1] = type(v) .. ":" .. tostring(v)
    end
    return table.concat(out, "|")
end
local function try(f, ...)
    return (function(ok, ...)
        if ok then return "ok " .. ser(...) end
        return "err " .. tostring((...))
    end)(pcall(f, ...))
end
local function each(s, p)
    local t = {}
    for a, b, c in s:gmatch(p) do
        t[#t + 1] = ser(a, b, c)
        if #t > 200 then break end
    end
    return table.concat(t, ";")
end
local out = {
    try(string.find, S, P, I, PL),
    try(function() return S:find(P, I, PL) end),
    try(string.match, S, P, I),
    try(function() return S:match(P, I) end),
    try(each, S, P),
    try(function() return each(S, P) end),
    try(string.gmatch(S, P)),
    try(string.gsub, S, P, "<%0>"),
    try(string.gsub, S, P, "[%1]"),
    try(string.gsub, S, P, "%%|%2|%x", 2),
    try(string.gsub, S, P, 7),
    try(string.gsub, S, P, "-", 0),
    try(function() return S:gsub(P, function(...) return ser(...) end) end),
    try(string.gsub, S, P, function(x) if x == "l" then return false end return #tostring(x) end),
    try(string.gsub, S, P, {l = "L", o = false, [""] = 0, h = 1.5}),
    try(string.gsub, S, P, function() return {} end),
}
return table.concat(out, "\30")
)";

// init and plain are the third and fourth arguments of string.find; match takes only init, and the
// gmatch and gsub calls use neither.
struct Case {
    std::string subject;
    std::string pattern;
    int init = 1;
    bool plain = false;
};

// Splits the probe's result at the record separator, byte 30, which the Lua source writes as \30
// and this code as \x1e. Sixteen calls give sixteen pieces. Empty pieces are kept, and a text
// without a separator comes back as one piece, which is how a failure message of the probe
// arrives.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    // For "a", separator, "b" the search finds index 1, stores "a" and moves on to index 2; the
    // next search finds nothing, and the remaining "b" is added after the loop.
    for (size_t at; (at = text.find('\x1e', from)) != std::string::npos; from = at + 1) {
        out.push_back(text.substr(from, at - from));
    }
    out.push_back(text.substr(from));
    return out;
}

// Both states are reused from case to case, so all four globals are set each time; otherwise a
// plain flag or init would carry over into the next case.
void setCase(lua_State* L, const Case& c) {
    // The length is passed along because some subjects hold a zero byte, at which lua_pushstring
    // would stop.
    lua_pushlstring(L, c.subject.data(), c.subject.size());
    lua_setglobal(L, "S");
    lua_pushlstring(L, c.pattern.data(), c.pattern.size());
    lua_setglobal(L, "P");
    lua_pushinteger(L, c.init);
    lua_setglobal(L, "I");
    lua_pushboolean(L, c.plain);
    lua_setglobal(L, "PL");
}

// Errors of the probed calls are caught by the pcall in the Lua source and become part of the
// result. Only a failure of the probe itself takes the first branch, and its message then stands
// in place of the sixteen pieces.
std::string probe(lua_State* L) {
    if (luaL_loadstring(L, probeSource) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        return std::string("probe failed: ") + lua_tostring(L, -1);
    }
    // The result can contain zero bytes from the subjects, so it is built from pointer and size.
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    std::string out(text, size);
    lua_pop(L, 1);
    return out;
}

// Runs the same probe under a budget of 20 seconds, far more than these cases need. The text
// leaves the callback through out; a non-zero status means the run was broken off, with the reason
// on top of the stack.
std::string probeInSandbox(ScriptBudget& budget, lua_State* L) {
    std::string out;
    const int status = budget.run(L, 20, [&](lua_State* S) { out = probe(S); });
    return status == 0 ? out : std::string("run failed: ") + lua_tostring(L, -1);
}

std::string caseName(const Case& c) {
    std::string name = "'" + c.subject + "' ~ '" + c.pattern + "' init " + std::to_string(c.init);
    return c.plain ? name + " plain" : name;
}

} // namespace

TEST(ScriptPatterns, MatchTheLibrary) {
    using namespace std::string_literals;
    // One subject with something for every class: both letter cases, a digit, blanks, control
    // characters, punctuation, a zero byte for %z and a byte beyond ASCII. The s suffix keeps the
    // part after the zero byte, which a plain literal would lose on conversion to std::string.
    const std::string all = "Ab1 \t\n!?_\0z\x7f\xe9."s;
    // No expected results are listed, since the library supplies them at run time; a new case
    // needs only its inputs. Negative init values count from the end: -2 on the five bytes of
    // "hello" starts at byte 4, and -10 reaches before the start and so begins at byte 1.
    const std::vector<Case> cases = {
        // Literals, quantifiers, anchors.
        {"hello world", "o"},
        {"hello world", "o w"},
        {"hello world", "l+"},
        {"hello world", "l*"},
        {"hello world", "l-o"},
        {"hello world", "lo?"},
        {"hello world", "x?h"},
        {"hello world", ".-"},
        {"hello world", ".*"},
        {"hello", "^h"},
        {"hello", "^e"},
        {"hello hello", "^hello"},
        {"hello", "o$"},
        {"hello", "l$"},
        {"a$b", "$b"},
        {"a$b", "a$"},
        {"hello", "^hello$"},
        {"hello", "^$"},
        {"", ""},
        {"", "^$"},
        {"", "a*"},
        {"^a^b", "^^a"},
        {"a^b", "^b"},
        // Empty matches, which move on by one.
        {"abc", ""},
        {"abc", "x*"},
        {"abc", "%w*"},
        {"a,b,,c", "[^,]*"},
        // Classes and their complements.
        {all, "%a+"},
        {all, "%A+"},
        {all, "%c+"},
        {all, "%C+"},
        {all, "%d+"},
        {all, "%D+"},
        {all, "%l+"},
        {all, "%L+"},
        {all, "%p+"},
        {all, "%P+"},
        {all, "%s+"},
        {all, "%S+"},
        {all, "%u+"},
        {all, "%U+"},
        {all, "%w+"},
        {all, "%W+"},
        {all, "%x+"},
        {all, "%X+"},
        {all, "%z"},
        {all, "%Z+"},
        {all, "."},
        {all, "%%"},
        {all, "%."},
        {all, "[%z]"},
        // Sets.
        {"abc-def", "[a-c]+"},
        {"abc]x", "[]]"},
        {"abc]x", "[^]]+"},
        {"a-b", "[a%-]+"},
        {"a-b", "[-a]+"},
        {"a-b", "[a-]+"},
        {"abc", "[^a]+"},
        {"a^b", "[%^b]+"},
        {"a^b", "[b^]+"},
        {"x1 y2", "[%d%s]+"},
        {"x1 y2", "[^%w]+"},
        {"\xe0\xe9z", "[\xe0-\xf0]+"},
        // Captures, positions, back-references.
        {"  key = value  ", "(%w+)%s*=%s*(%w+)"},
        {"THE (quick) fox", "%((%a+)%)"},
        {"hello", "()ll()"},
        {"hello", "()"},
        {"hello", "(h)(e)(l)(l)(o)"},
        {"hello", "((l)(l))"},
        {"abcabc", "(abc)%1"},
        {"xyzzy", "(z)%1"},
        {"xyzzy", "()z%1"},
        {"<a><b>", "<(.-)>"},
        {"<a><b>", "<(.*)>"},
        {"a = 'x', b = \"y\"", "([\"'])(.-)%1"},
        // Balance and frontier.
        {"f(a(b)c)d(e", "%b()"},
        {"[[x]]y", "%b[]"},
        {"'x'y'", "%b''"},
        {"THE (quick) fox", "%f[%a]%a+"},
        {"hello world", "%f[%W]"},
        {"hello world", "%f[%w]"},
        {"THE END", "%f[%z]"},
        {"aaa", "%f[a]"},
        // Plain find and init.
        {"a.b-c", "%."},
        {"a.b-c", ".", 1, true},
        {"a.b-c", "b-", 1, true},
        {"a+b", "+", 1, true},
        {"a+b", "", 2, true},
        {"a+b", "a+b", 1, true},
        {"hello", "l", 4},
        {"hello", "l", -2},
        {"hello", "l", -10},
        {"hello", "l", 10},
        {"hello", "l", 0},
        {"hello", "", 5},
        {"hello", "", 6},
        {"hello", "", 7},
        {"hello", "^l", 3},
        {"hello", "l", -10, true},
        {"hello", "lo", 10, true},
        // Backtracking that ends quickly.
        {"aaaaaaaaaa", "a*a*a*a*b"},
        {"aaaaaaaaaa", "(a*)*"},
        // Malformed patterns.
        {"abc", "%"},
        {"abc", "a%"},
        {"abc", "[a"},
        {"abc", "["},
        {"abc", "[^"},
        {"abc", "[%"},
        {"abc", "(a"},
        {"abc", "a)"},
        {"abc", "%1"},
        {"abc", "(a)%2"},
        {"abc", "(a%1)"},
        {"abc", "%f"},
        {"abc", "%fa"},
        {"abc", "%f[a"},
        {"abc", "(()"},
        {"abc", "%b"},
        {"abc", "%ba"},
        {std::string(33, 'a'),
         [] {
             // Lua allows 32 captures in one pattern, so this one is a capture too many. The
             // subject has 33 letters as well, so that matching gets as far as the last capture
             // instead of failing earlier.
             std::string p;
             for (int i = 0; i < 33; ++i)
                 p += "(a)";
             return p;
         }()},
        {std::string(32, 'a'),
         [] {
             // Exactly at the limit: this pattern has to match and return all 32 captures.
             std::string p;
             for (int i = 0; i < 32; ++i)
                 p += "(a)";
             return p;
         }()},
    };

    // The reference state has the stock libraries and runs without a budget.
    lua_State* library = luaL_newstate();
    luaL_openlibs(library);
    ScriptBudget budget;
    lua_State* sandbox = budget.open();
    ASSERT_NE(sandbox, nullptr);
    lua_sandbox::openLibraries(sandbox, ZESTREL_TEST_DATA_DIR "/modcharts");

    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c));
        setCase(library, c);
        setCase(sandbox, c);
        const auto expected = lines(probe(library));
        const auto actual = lines(probeInSandbox(budget, sandbox));
        // The loop below indexes both lists by the expected size, so a difference has to end the
        // test here. When the probe or the run failed, actual[0] is its message.
        ASSERT_EQ(actual.size(), expected.size()) << actual[0];
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i + 1));
            // Successful calls must agree exactly. The probe writes the type next to each value,
            // so the number 0 and the string "0" count as different.
            if (expected[i].rfind("ok ", 0) == 0) {
                EXPECT_EQ(actual[i], expected[i]);
            } else {
                // The library names the caller's line as well.
                ASSERT_EQ(actual[i].rfind("err ", 0), 0u) << actual[i] << " vs " << expected[i];
                const std::string message = actual[i].substr(4);
                // An empty message would be found in any text and let the search below pass
                // without proving anything.
                EXPECT_FALSE(message.empty());
                EXPECT_NE(expected[i].find(message), std::string::npos)
                    << actual[i] << " vs " << expected[i];
            }
        }
    }
    lua_close(sandbox);
    lua_close(library);
}

TEST(ScriptPatterns, DeepPatternsFailInsteadOfOverflowing) {
    ScriptBudget budget;
    lua_State* L = budget.open();
    lua_sandbox::openLibraries(L, ZESTREL_TEST_DATA_DIR "/modcharts");
    std::string result;
    const int status = budget.run(L, 20, [&](lua_State* S) {
        // In a recursive matcher each optional item can nest one level deeper, 5000 levels here.
        // The script's own pcall catches the error, so the run ends with status 0 and the refusal
        // is read from the returned text.
        luaL_dostring(S, R"(
local ok, message = pcall(string.find, ("a"):rep(5000), ("a?"):rep(5000))
return tostring(ok) .. " " .. message)");
        // Copied inside the callback, while the string is still on the stack.
        result = lua_tostring(S, -1);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, "false pattern too complex");
    lua_close(L);
}

TEST(ScriptPatterns, BacktrackingStopsAtTheDeadline) {
    // Every way into the matcher stops once the call's time is up.
    const char* calls[] = {
        "return ('a'):rep(25):find(('a*'):rep(25) .. 'b')",
        "return string.match(('a'):rep(25), ('a*'):rep(25) .. 'b')",
        "return ('a'):rep(25):gsub(('a*'):rep(25) .. 'b', '')",
        "for x in ('a'):rep(25):gmatch(('a*'):rep(25) .. 'b') do end",
        "local ok = pcall(string.find, ('a'):rep(25), ('a*'):rep(25) .. 'b') return ok",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // A budget per snippet, so that stopped() tells of this call and not of an earlier one.
        ScriptBudget budget;
        lua_State* L = budget.open();
        lua_sandbox::openLibraries(L, ZESTREL_TEST_DATA_DIR "/modcharts");
        const auto began = std::chrono::steady_clock::now();
        const int status = budget.run(L, 0.05, [&](lua_State* S) {
            // A snippet that does not compile is raised as an error too; it would then fail the
            // check for a time stop instead of passing as one.
            if (luaL_loadstring(S, call) != 0) {
                lua_error(S);
            }
            // Unprotected on purpose of the test: the stop has to travel up to budget.run, and a
            // lua_pcall here would catch it first.
            lua_call(S, 0, 0);
        });
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // An ordinary script error also gives a non-zero status, so the stop reason and the
        // message are checked as well.
        EXPECT_NE(status, 0);
        EXPECT_EQ(budget.stopped(), ScriptBudget::Stop::Time);
        // Must hold before the next line, since lua_tostring gives null for a value that is no
        // string or number, and std::string cannot be built from null.
        ASSERT_EQ(lua_type(L, -1), LUA_TSTRING);
        EXPECT_NE(std::string(lua_tostring(L, -1)).find("the script ran too long"),
                  std::string::npos);
        // Generous for a busy machine; without the budget this takes minutes.
        EXPECT_LT(took, 10.0);
        lua_close(L);
    }
}
