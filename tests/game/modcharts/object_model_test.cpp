// Script objects as tables with locked metatables, on a camera and on a bare object.
#include "engine/fx/tween.hpp"
#include "engine/scene/camera.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "game/modcharts/LuaSandbox.hpp"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

// Each test gets its own Lua state and its own camera, known to scripts as camTest. The fixture
// keeps a pointer to the same camera, so a test can change one side and read the other. The
// LuaCamera made in SetUp is a temporary: the script's table has to work after that wrapper is
// gone.
class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        lua_sandbox::openLibraries(L, {});
        camera = std::make_shared<engine::Camera>(10, 20, 320, 240);
        LuaCamera(camera, "camTest").Register(L);
    }
    void TearDown() override {
        lua_close(L);
        // The tween manager is shared by the whole process, so a tween left running here would go
        // on into the next test.
        engine::Tween::globalManager().clear();
    }

    // Runs the code; its error text ("" when none).
    std::string run(const std::string& code) {
        // luaL_dostring leaves whatever the chunk returns on the stack, so snippets passed here
        // return nothing; the stack checks of later tests rely on that.
        if (luaL_dostring(L, code.c_str()) == 0) {
            return "";
        }
        // The text is copied before the pop, because Lua only guarantees the pointer while the
        // string is on the stack.
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }
    // Goes through a global because a chunk's value is easiest to fetch by name. The error text is
    // dropped, so the expression must be one that runs; nil reads as 0.
    double number(const std::string& expression) {
        run("value = " + expression);
        lua_getglobal(L, "value");
        const double result = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return result;
    }

    lua_State* L = nullptr;
    std::shared_ptr<engine::Camera> camera;
};

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first: for a shorter text the subtraction would wrap round and compare
    // would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(ObjectModelTest, ReadsAndWritesReachTheCamera) {
    EXPECT_EQ(number("camTest.x"), 10);
    EXPECT_EQ(run("camTest.x = 100; camTest.alpha = 0.5; camTest.angle = 45"), "");
    EXPECT_EQ(camera->x, 100);
    EXPECT_EQ(camera->alpha, 0.5);
    EXPECT_EQ(camera->angle, 45);
    camera->y = 77;
    EXPECT_EQ(number("camTest.y"), 77) << "reads are live";
    // zoom is hidden from scripts: it reads as nil and a write is dropped without an error, so the
    // camera stays at 1. tweenZoom is still offered.
    EXPECT_EQ(run("assert(camTest.id == 'camTest' and camTest.zoom == nil)"), "");
    EXPECT_EQ(run("camTest.zoom = 3"), "");
    EXPECT_EQ(camera->zoom, 1);
    EXPECT_EQ(run("assert(type(camTest.tweenZoom) == 'function')"), "");
}

TEST_F(ObjectModelTest, TheMetatableIsLockedAndUnknownKeysStayNil) {
    EXPECT_EQ(run("assert(getmetatable(camTest) == 'This metatable is locked.')"), "");
    EXPECT_NE(run("setmetatable(camTest, {})"), "");
    EXPECT_EQ(run("camTest.nothing = 1; assert(camTest.nothing == nil)"), "");
    // rawget bypasses the metatable, which shows that the dropped write left no raw field in the
    // table either.
    EXPECT_EQ(run("assert(rawget(camTest, 'nothing') == nil)"), "");
}

TEST_F(ObjectModelTest, WrongWritesRaiseTheirErrors) {
    struct Case {
        const char* code;
        const char* error;
    };
    // A write handler receives table, key and value, hence argument #3 for a wrong value. In the
    // tween calls Lua leaves self out of the count for a colon call, so the same missing third
    // argument is #2 in camTest:tweenAlpha(0) and #3 in camTest.tweenAlpha(0, 1).
    const Case cases[] = {
        {"camTest.x = '5'", "invalid argument #3 (number expected, got string)"},
        {"camTest.alpha = true", "invalid argument #3 (number expected, got boolean)"},
        {"camTest.angle = {}", "invalid argument #3 (number expected, got table)"},
        {"camTest.tweenPos = 5", "tweenPos is read-only."},
        {"camTest.tweenZoom = 5", "tweenZoom is read-only."},
        {"camTest:tweenAlpha(0)", "bad argument #2"},
        {"camTest.tweenAlpha(0, 1)", "bad argument #3"},
        {"camTest.tweenPos({id = 'nope'}, 1, 2, 3)",
         "Failure to tween (couldn't find camera nope)"},
        {"camTest.tweenPos({}, 1, 2, 3)", "Failure to tween (couldn't find camera null)"},
    };
    for (const auto& c : cases) {
        const std::string error = run(c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    }
    EXPECT_TRUE(endsWith(run("camTest.y = 'x'"), "got string)"));
    // The id is no field of the camera.
    EXPECT_NE(run("camTest.id = 3"), "");
    EXPECT_EQ(camera->x, 10);
}

TEST_F(ObjectModelTest, TweensFindTheCameraById) {
    // The dot call passes a stand-alone table, so only its id can lead to the camera.
    EXPECT_EQ(run("camTest.tweenPos({id = 'camTest'}, 110, 220, 1)"), "");
    EXPECT_EQ(run("camTest:tweenAlpha(0, 2)"), "");
    auto& tweens = engine::Tween::globalManager();
    // Two halves make one second: the one-second move is complete, while alpha is halfway through
    // its two seconds from 1 to 0, at 0.5.
    tweens.update(0.5);
    tweens.update(0.5);
    EXPECT_DOUBLE_EQ(camera->x, 110);
    EXPECT_DOUBLE_EQ(camera->y, 220);
    EXPECT_DOUBLE_EQ(camera->alpha, 0.5);
}

TEST_F(ObjectModelTest, RawFieldsShadowProperties) {
    // Lua consults the metatable's handlers only for keys absent from the table. Once x is a raw
    // field, reads and writes stay in the table and the camera keeps its 10.
    EXPECT_EQ(run("rawset(camTest, 'x', 7)"), "");
    EXPECT_EQ(number("camTest.x"), 7);
    EXPECT_EQ(run("camTest.x = 9"), "");
    EXPECT_EQ(number("camTest.x"), 9);
    EXPECT_EQ(camera->x, 10);
}

TEST_F(ObjectModelTest, ANewObjectOfTheSameNameTakesOverTheOldTable) {
    run("old = camTest");
    auto second = std::make_shared<engine::Camera>(500, 0);
    LuaCamera(second, "camTest").Register(L);
    EXPECT_EQ(number("old.x"), 500);
    EXPECT_EQ(run("old.x = 1"), "");
    EXPECT_EQ(second->x, 1);
    EXPECT_EQ(camera->x, 10);
    // The newest camera object of an id is the one tweens reach.
    EXPECT_EQ(LuaStorage::ListOfCameras.back()->cam, second);
}

TEST_F(ObjectModelTest, PropertiesRememberWhatTheSetterStores) {
    // An entry holds a getter, a starting value and a setter. The getter is handed the remembered
    // value, so kept reads 3 until DefaultSetter stores 8.
    LuaClass object;
    object.className = "Bare";
    object.properties["kept"] = {[](lua_State* state, const engine::Value& data) {
                                     lua_pushnumber(state, data.toFloat());
                                     return 1;
                                 },
                                 engine::Value(3), &LuaClass::DefaultSetter};
    object.properties["hidden"] = {[](lua_State* state, const engine::Value&) {
                                       lua_pushnumber(state, 1);
                                       return 1;
                                   },
                                   engine::Value(), &LuaClass::DefaultSetter};
    object.Register(L);
    EXPECT_EQ(number("Bare.kept"), 3);
    EXPECT_EQ(run("Bare.kept = 8"), "");
    EXPECT_EQ(number("Bare.kept"), 8);
    // A property without a default can be neither read nor written.
    EXPECT_EQ(run("Bare.hidden = 5; assert(Bare.hidden == nil)"), "");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ObjectModelTest, AnErrorInsideAHandlerLeavesNoCppObjectBehind) {
    // Many failed writes: each unwinds through the handler's own objects (checked by the
    // sanitizer build).
    EXPECT_NE(run("for i = 1, 1000 do pcall(function() camTest.x = 'no' end) end error('end')"),
              "");
    EXPECT_NE(run("for i = 1, 1000 do pcall(function() camTest.id = 1 end) end error('end')"), "");
    EXPECT_EQ(lua_gettop(L), 0);
}
