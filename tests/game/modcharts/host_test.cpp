// The host's lifecycle, its globals, the value exchange with the script and its failure paths.
#include "game/actors/WiggleEffect.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "host_fixture.hpp"

#include <lua.hpp>

#include <cmath>

using namespace modchart_test;
using engine::Value;

// A type applies only to text: the number 5 asked for as "bool" comes back as 5. An unknown type,
// or none at all, leaves the text unchanged. Flag text is matched by exact case, so "true" gives
// true and "TRUE" gives false.
TEST(ModchartConvert, TextByType) {
    struct Case {
        Value in;
        std::optional<std::string> type;
        Value out;
    };
    const Case cases[] = {
        {Value("1,2"), "arrayint", Value::list({1, 2})},
        {Value("a,b"), "array", Value::list({"a", "b"})},
        {Value("true"), "bool", Value(true)},
        {Value("TRUE"), "bool", Value(false)},
        {Value(5), "bool", Value(5)},
        {Value("2.5"), "float", Value(2.5)},
        {Value("7"), "int", Value(7)},
        {Value("text"), "other", Value("text")},
        {Value("text"), std::nullopt, Value("text")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModchartState::convert(c.in, c.type), c.out) << c.in.toString();
    }
    // Kept out of the table because NaN is not equal to itself, so the unreadable "x" has to be
    // checked with isnan. It still holds its place in the list, which keeps three entries.
    const Value floats = ModchartState::convert(Value("1,2.5,x"), "arrayfloat");
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_EQ(floats[0], Value(1.0));
    EXPECT_EQ(floats[1], Value(2.5));
    EXPECT_TRUE(std::isnan(floats[2].toFloat()));
}

// Numbers have to count as flags because setVar stores true as 1, which reads back as 1.0. A
// fraction below one is not enough: 0.5 is false while -2.7 is true. Text other than "true" and a
// null are false as well.
TEST(ModchartConvert, FlagsReadBack) {
    EXPECT_TRUE(ModchartState::isTrue(Value(true)));
    EXPECT_TRUE(ModchartState::isTrue(Value("true")));
    EXPECT_TRUE(ModchartState::isTrue(Value(1.0)));
    EXPECT_TRUE(ModchartState::isTrue(Value(-2.7)));
    EXPECT_FALSE(ModchartState::isTrue(Value(0.5)));
    EXPECT_FALSE(ModchartState::isTrue(Value("yes")));
    EXPECT_FALSE(ModchartState::isTrue(Value()));
}

// No single rule covers these names: one loses its space, one its whole second word, and one gets
// a hyphen. The key names the folder under assets/data, so a changed result would leave that song
// without its script.
TEST(ModchartKey, SongNamesToKeys) {
    EXPECT_EQ(ModchartState::songKey("Duel Time"), "dueltime");
    EXPECT_EQ(ModchartState::songKey("Metro Nice"), "metro");
    EXPECT_EQ(ModchartState::songKey("Iron Will"), "iron-will");
    EXPECT_EQ(ModchartState::songKey("warmup"), "warmup");
}

TEST_F(HostTest, KeysThatLeaveTheAssetsFolderHaveNoScript) {
    // From assets/data, "../../outside" leads to exactly this file. With a real script there, a
    // refusal must come from the check on the key and not from a missing file.
    writeFile(scratch_ / "outside/modchart.lua", "x = 1");
    for (const char* key : {"../../outside", "..", "a/b", "a\\b", "c:", ""}) {
        EXPECT_FALSE(ModchartState::scriptPath(key)) << key;
        EXPECT_FALSE(ModchartState::scriptExists(key)) << key;
    }
    // A folder link out of the assets folder does not count either.
    fs::create_directory_symlink(scratch_ / "outside", songFolder("linked"));
    EXPECT_FALSE(ModchartState::scriptExists("linked"));
    // The fixture has already made this song's folder, so a folder without modchart.lua does not
    // count. Writing the file then turns the answer to true, which shows that the refusals above
    // are not simply the answer to everything.
    EXPECT_FALSE(ModchartState::scriptExists("lua-test"));
    writeFile(songFolder() / "modchart.lua", "x = 1");
    EXPECT_TRUE(ModchartState::scriptExists("lua-test"));
}

TEST_F(HostTest, GlobalsAndFunctionsExistFromStartOn) {
    // The main chunk runs inside load, before the host writes its globals, so the top of a script
    // sees nil where start sees the values.
    load(R"(
        seenAtTop = bpm == nil and makeSprite == nil and Game == nil and Window == nil
        function start(key) startKey = key; startBpm = bpm; hasGame = Game ~= nil end
    )");
    ASSERT_TRUE(host->running());
    EXPECT_EQ(global("seenAtTop"), Value(true));
    host->executeState("start", {Value("lua-test")});
    EXPECT_EQ(global("startKey"), Value("lua-test"));
    EXPECT_EQ(global("startBpm"), Value(100.0));
    EXPECT_EQ(global("hasGame"), Value(true));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(HostTest, StartGlobals) {
    struct Case {
        Value scrollSetting;
        double scrollspeed;
    };
    // A saved speed of 1 gives way to the song's own 2.2 from the fixture, 1.5 replaces it, and a
    // missing setting reads as 0.
    for (const Case& c : {Case{Value(1), 2.2}, Case{Value(1.5), 1.5}, Case{Value(), 0}}) {
        engine::Value& save = engine::G::save().data();
        // Each round starts from a fresh map; otherwise the last case, which sets no scrollSpeed,
        // would still find the 1.5 of the round before.
        save = Value::map();
        if (!c.scrollSetting.isNull()) {
            save.set("scrollSpeed", c.scrollSetting);
        }
        save.set("fpsCap", 144);
        save.set("downscroll", true);
        save.set("flashing", false);
        load("");
        EXPECT_EQ(global("scrollspeed"), Value(c.scrollspeed)) << c.scrollSetting.toString();
    }
    // Checked on the host of the last round. Flags arrive as 1 or 0, and distractions, never put
    // in the save, reads as 0 just like flashing, saved as false. The value of crochet is the 150
    // that the fixture gives Conductor::stepCrochet.
    const std::pair<const char*, double> expected[] = {
        {"difficulty", 2},
        {"bpm", 100},
        {"fpsCap", 144},
        {"downscroll", 1},
        {"flashing", 0},
        {"distractions", 0},
        {"colour", 0},
        {"curStep", 0},
        {"curBeat", 0},
        {"crochet", 150},
        {"safeZoneOffset", 166},
        {"hudZoom", 1},
        {"cameraZoom", 1},
        {"cameraAngle", 0},
        {"camHudAngle", 0},
        {"followXOffset", 0},
        {"followYOffset", 0},
        {"showOnlyStrums", 0},
        {"strumLine1Visible", 1},
        {"strumLine2Visible", 1},
        {"screenWidth", 1280},
        {"screenHeight", 720},
        {"windowWidth", 1280},
        {"windowHeight", 720},
        {"mustHit", 0},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(global(name), Value(value)) << name;
    }
}

TEST_F(HostTest, ValuesCrossBothWays) {
    load(R"(
        list = {10, "b", true}
        record = {name = "x", inner = {1, 2}}
        empty = {}
        zeroBased = {[0] = "skipped", [1] = "first", [3] = "third"}
        huge = {[999999999] = "far"}
        f = function() end
        function echo(...) got = {...}; count = select('#', ...) end
    )");
    EXPECT_EQ(global("list"), Value::list({10.0, "b", true}));
    EXPECT_EQ(global("record"), Value::map({{"name", "x"}, {"inner", Value::list({1.0, 2.0})}}));
    // A table with no entries gives no sign of being a list, so it reads as an empty map.
    EXPECT_EQ(global("empty"), Value::map());
    // Index 0 is dropped and the places run from 1 to the highest index, 3, so the gap at 2
    // becomes a null between the two texts.
    EXPECT_EQ(global("zeroBased"), Value::list({"first", Value(), "third"}));
    // Read as a record, not as a list of a billion places.
    EXPECT_EQ(global("huge"), Value::map());
    EXPECT_TRUE(global("f").isNull());
    EXPECT_TRUE(global("missing").isNull());

    host->executeState("echo", {Value(3), Value(1.5), Value(true), Value("t"), Value(),
                                Value::list({1, 2}), Value::map({{"k", "v"}})});
    // The script counts with select because a nil among the arguments makes the length of a table
    // unreliable. The fifth argument is that nil, seen here as got[4] since Value lists start at
    // 0.
    EXPECT_EQ(global("count"), Value(7.0));
    const Value got = global("got");
    EXPECT_EQ(got[0], Value(3.0));
    EXPECT_EQ(got[3], Value("t"));
    EXPECT_TRUE(got[4].isNull());
    EXPECT_EQ(got[5], Value::list({1.0, 2.0}));
    EXPECT_EQ(got[6], Value::map({{"k", "v"}}));

    // setVar writes numbers only.
    host->setVar("flag", Value(true));
    // A null is written as 0 and does not clear the global, which would then read back as null.
    host->setVar("none", Value());
    EXPECT_EQ(global("flag"), Value(1.0));
    EXPECT_EQ(global("none"), Value(0.0));
}

TEST_F(HostTest, CallbacksReportTheirStatusAndSwallowErrors) {
    load(R"(
        steps = 0
        function returns() return 5 end
        function fails() steps = steps + 1; error("boom"); steps = 100 end
        function update(elapsed) lastElapsed = elapsed end
        print("a script's print reaches standard output")
    )");
    // What comes back is the call's status, not the function's result: the 5 is dropped and 0
    // means success.
    EXPECT_EQ(host->callLua("returns", {}), Value(0));
    EXPECT_NE(host->callLua("fails", {}), Value(0));
    EXPECT_NE(host->callLua("notDefined", {}), Value(0));
    // The step counted before the error stays and the assignment after it never runs, so a failed
    // callback keeps its partial effects.
    EXPECT_EQ(global("steps"), Value(1.0));
    // The next callback runs normally; nothing was shown.
    host->executeState("update", {Value(0.25)});
    EXPECT_EQ(global("lastElapsed"), Value(0.25));
    EXPECT_TRUE(alerts.empty());
    lua_State* L = ModchartState::lua;
    ASSERT_TRUE(L);
    // This also covers the failed calls and the global reads above, whose messages and values must
    // be popped too.
    EXPECT_EQ(lua_gettop(L), 0) << "calls leave the stack as they found it";
}

TEST_F(HostTest, LoadFailuresShowTheAlertAndCloseTheState) {
    struct Case {
        const char* source;
        const char* reason;
    };
    // The first source fails to parse, the second parses and raises while its main chunk runs;
    // both are reported under the same compile heading.
    const Case cases[] = {
        {"function start(", "near '<eof>'"},
        {"error('main chunk failed')", "main chunk failed"},
    };
    for (const auto& c : cases) {
        alerts.clear();
        load(c.source);
        ASSERT_EQ(alerts.size(), 1u) << c.source;
        EXPECT_EQ(alerts[0].title, "Tobren Engine Modcharts");
        // Searching backwards from position 0 can match only at the start, so this requires the
        // text to begin with the heading.
        EXPECT_EQ(alerts[0].text.rfind("LUA COMPILE ERROR:\n", 0), 0u) << alerts[0].text;
        EXPECT_NE(alerts[0].text.find(c.reason), std::string::npos) << alerts[0].text;
        EXPECT_NE(alerts[0].text.find("modchart.lua"), std::string::npos) << alerts[0].text;
        EXPECT_FALSE(host->running());
        EXPECT_EQ(ModchartState::lua, nullptr);
        // The session may go on calling it until the switch takes effect.
        host->executeState("start", {Value("lua-test")});
        host->setVar("x", Value(1));
        EXPECT_TRUE(host->getVar("x", "").isNull());
    }
}

TEST_F(HostTest, ANewHostClosesTheStateLeftOpen) {
    load("function start() end");
    // Holding a second reference keeps the old host alive when load replaces the fixture's one, so
    // its state can still be examined and its die called late.
    auto first = host;
    lua_State* firstState = ModchartState::lua;
    ASSERT_TRUE(firstState);
    load("function start() end");
    EXPECT_FALSE(first->running());
    EXPECT_TRUE(host->running());
    // The old host's close does not reach the new state.
    first->die();
    EXPECT_TRUE(host->running());
    EXPECT_NE(ModchartState::lua, nullptr);
    host->die();
    EXPECT_EQ(ModchartState::lua, nullptr);
    EXPECT_FALSE(host->running());
}

TEST_F(HostTest, ScriptFunctions) {
    EXPECT_EQ(run("a = createWiggle(1, 2, 3); b = createWiggle(4, 5, 6)"), "");
    // Wiggle ids are handed to the script as text counting up from 1, and the same text is the key
    // in luaWiggles.
    EXPECT_EQ(global("a"), Value("1"));
    EXPECT_EQ(global("b"), Value("2"));
    ASSERT_EQ(host->luaWiggles.size(), 2u);
    const auto& first = host->luaWiggles.at("1");
    EXPECT_EQ(first->waveFrequency(), 1);
    EXPECT_EQ(first->waveAmplitude(), 2);
    EXPECT_EQ(first->waveSpeed(), 3);

    EXPECT_EQ(run("setWiggleAmplitude('1', 9); setWiggleTime('1', 4)"), "");
    // Read through the reference taken earlier, so the script's setters must change the stored
    // wiggle itself and not a replacement.
    EXPECT_EQ(first->waveAmplitude(), 9);
    EXPECT_EQ(first->shader->data().param("uTime").value, std::vector<double>{4});

    // Without a session there are no notes; the argument may be left out.
    EXPECT_EQ(run("n = getNumberOfNotes()"), "");
    EXPECT_EQ(global("n"), Value(0.0));
    // Seven arguments are refused before anything is made, as the count of two wiggles below
    // confirms.
    EXPECT_EQ(run("createWiggle(1, 2, 3, 4, 5, 6, 7)"), "> 5 arguments is not supported");
    EXPECT_EQ(host->luaWiggles.size(), 2u);
    // An unknown id and a sprite that cannot be made must raise an error the script can catch; the
    // wording is left open.
    EXPECT_NE(run("setWiggleTime('9', 1)"), "");
    EXPECT_NE(run("makeSprite('missing', 'spr', false)"), "");
}
