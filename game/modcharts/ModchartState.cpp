/*
 * Runs one song's Lua script from loading to closing. A host opens a state under a budget, runs
 * the script's top level, and only then publishes globals, functions and objects. Later calls and
 * variable access go through `enter`, which applies a time limit and decides whether a failure
 * belongs to a nested call or ends the script. One state is current at a time, tracked in statics
 * that closing resets together with the object lists.
 */
#include "game/modcharts/ModchartState.hpp"

#include "engine/app/app.hpp"
#include "engine/app/message_box.hpp"
#include "engine/assets/asset_type.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/str.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/gameplay/SessionLinks.hpp"
#include "game/modcharts/LuaCamera.hpp"
#include "game/modcharts/LuaCharacter.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "game/modcharts/LuaGame.hpp"
#include "game/modcharts/LuaNote.hpp"
#include "game/modcharts/LuaReceptor.hpp"
#include "game/modcharts/LuaSandbox.hpp"
#include "game/modcharts/LuaSprite.hpp"
#include "game/modcharts/LuaValues.hpp"
#include "game/modcharts/LuaWindow.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Paths.hpp"
#include "game/shell/SongData.hpp"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

lua_State* ModchartState::lua = nullptr;
std::map<std::string, std::shared_ptr<engine::Sprite>> ModchartState::luaSprites;
// Does not own the host. closeState, which the destructor also calls, clears it, so it does not
// outlive the host it points to.
ModchartState* ModchartState::owner_ = nullptr;
ScriptLimits ModchartState::limits;

namespace {

bool plainFolderName(const std::string& key) {
    // The key becomes one folder name inside a path, so separators, drive colons and the dot names
    // are refused; "a.b" is accepted.
    return !key.empty() && key != "." && key != ".." &&
           key.find_first_of("/\\:") == std::string::npos && key.find('\0') == std::string::npos;
}

// A library asset id ("lib:assets/lib/...") as the file below the working directory.
std::string fileOfAssetId(const std::string& id) {
    // "lib:assets/lib/x" becomes "assets/lib/x", and an id without a colon is returned unchanged.
    const auto colon = id.find(':');
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

double flagNumber(const engine::Value& value) {
    return value.toBool() ? 1 : 0;
}

} // namespace

ModchartState::ModchartState() = default;

ModchartState::~ModchartState() {
    closeState();
}

std::string ModchartState::songKey(const std::string& songName) {
    // "Metro Nice" becomes "metro-nice" and then "metro" below; names without a special case keep
    // the dashed form.
    std::string key = engine::str::toLowerCase(engine::str::replace(songName, " ", "-"));
    if (key == "duel-time") {
        return "dueltime";
    }
    if (key == "metro-nice") {
        return "metro";
    }
    return key;
}

std::optional<fs::path> ModchartState::scriptPath(const std::string& key) {
    // For a StepMania song the path is returned without looking at the disk, so the file may be
    // absent.
    if (PlayState::isSM && PlayState::pathToSm) {
        return fs::path(*PlayState::pathToSm) / "modchart.lua";
    }
    if (!plainFolderName(key)) {
        return std::nullopt;
    }
    const fs::path file =
        fileOfAssetId(Paths::getPath("data/" + key + "/modchart.lua", engine::AssetType::Text));
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
    // The check uses the absolute path, but the path returned below is the one Paths gave. The
    // error_code overload makes an unreadable working directory mean "no script" and not an
    // exception.
    if (error || !lua_sandbox::fileInFolder(cwd / "assets", (cwd / file).string())) {
        return std::nullopt;
    }
    return file;
}

bool ModchartState::scriptExists(const std::string& key) {
    const auto path = scriptPath(key);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

std::shared_ptr<ModchartState> ModchartState::createModchartState(bool isStoryMode) {
    auto host = std::make_shared<ModchartState>();
    host->isStoryMode = isStoryMode;
    const std::string key = songKey(PlayState::SONG ? PlayState::SONG->song : std::string());
    const auto script = scriptPath(key);
    // Has to be set before start, which hands the folder to openLibraries.
    host->songFolder_ = script ? script->parent_path() : fs::path();
    host->start([&script](lua_State* L) {
        if (!script) {
            // Follows the loader convention of a message on the stack and a non-zero status, so a
            // missing path fails the same way as a syntax error.
            lua_pushstring(L, "no script for this song");
            return LUA_ERRFILE;
        }
        return lua_sandbox::loadTextFile(L, *script);
    });
    return host;
}

std::shared_ptr<ModchartState> ModchartState::fromSource(const std::string& source) {
    auto host = std::make_shared<ModchartState>();
    host->start([&source](lua_State* L) {
        // Mode "t" refuses precompiled chunks, and the "=" makes Lua show the chunk name as plain
        // "modchart". songFolder_ stays empty for such a host.
        return luaL_loadbufferx(L, source.data(), source.size(), "=modchart", "t");
    });
    return host;
}

void ModchartState::start(const std::function<int(lua_State*)>& load) {
    luaWiggles.clear();
    // One state at a time: a song restarted or retried leaves the last one open.
    if (owner_) {
        owner_->closeState();
    } else if (lua) {
        // Covers a state that was set without an owning host.
        lua_close(lua);
        lua = nullptr;
    }
    forgetObjects();
    // A program that ends without the application's exit event (a tool, a test) still closes
    // the state before the static lists it refers to are destroyed: handlers registered now run
    // before the destructors of everything built earlier (the function table is built here).
    static const bool closedAtExit = [] { return std::atexit([] { closeCurrent(); }) == 0; }();
    (void)closedAtExit;

    budget_ = std::make_unique<ScriptBudget>(limits);
    own_ = budget_->open();
    lua = own_;
    owner_ = this;
    // The owner is already set at this point, but with own_ null closeState returns at once, so
    // owner_ still names this host.
    if (!own_) {
        failLoad("not enough memory");
        return;
    }
    budget_->onFailure = [this](const std::string& message) { fail(runHeading, message); };
    // Opening the libraries, loading and running the script all happen inside one protected entry,
    // so an error in any of them arrives as a load failure.
    const bool loaded = enter(
        limits.loadSeconds,
        [this, &load](lua_State* L) {
            lua_sandbox::openLibraries(L, songFolder_);
            // A failed load has left its message on top for lua_error to raise; a successful one
            // has left the function that lua_call runs.
            if (load(L) != 0) {
                lua_error(L);
            }
            lua_call(L, 0, 0);
        },
        loadHeading);
    if (!loaded) {
        return;
    }
    // This comes after the script's top level has run, so code there cannot yet use these globals,
    // functions and objects. Functions the game calls later can.
    enter(limits.callSeconds, [this](lua_State*) {
        writeStartGlobals();
        publishFunctions();
        registerObjects();
    });
}

// Runs `body` on the state under a time limit and returns true only if it went through. On failure
// the outermost entry closes the state, so callers must not expect own_ to be valid after false.
bool ModchartState::enter(double seconds, const std::function<void(lua_State*)>& body,
                          const char* heading) {
    if (!own_) {
        return false;
    }
    const int base = lua_gettop(own_);
    const int status = budget_->run(own_, seconds, body);
    // Status 0 alone is not enough: a script can catch an error with pcall, but a limit that was
    // hit still counts as a failure.
    if (status == 0 && budget_->stopped() == ScriptBudget::Stop::None) {
        return true;
    }
    // Inside a script call the error belongs to that call; the outermost entry fails.
    if (budget_->inCall()) {
        // Raises the error again for the enclosing call. With status 0 there is no error object to
        // raise, and the enclosing entry notices the stop by itself.
        if (status != 0) {
            lua_error(own_);
        }
        return false;
    }
    // A limit's own text takes precedence over Lua's message. Both have to be read before fail
    // closes the state and frees the budget.
    std::string message = budget_->stopText();
    if (message.empty()) {
        message = getLuaErrorMessage(own_);
    }
    lua_settop(own_, base);
    fail(heading, message);
    return false;
}

void ModchartState::fail(const char* heading, const std::string& message) {
    // Closed before the alert, so anything that calls the script while the message is shown finds
    // no state and does nothing.
    closeState();
    const std::string text = heading + message;
    engine::App* app = engine::App::current();
    if (app && app->hasWindow()) {
        app->window().alert(text, alertTitle);
    } else {
        engine::showMessageBox(engine::MessageBoxKind::Information, alertTitle, text);
    }
    engine::G::switchState(session_links::makeFreeplayState());
}

// Each setVar is an entry nested in the one from start. Without a HUD or world camera the zooms
// default to 1 and the angles to 0.
void ModchartState::writeStartGlobals() {
    const engine::Value& save = engine::G::save().data();
    const PlayState* session = PlayState::instance;
    const auto& hud = session ? session->camHUD : nullptr;
    const auto& world = engine::G::camera();

    const engine::Value scrollSetting = save["scrollSpeed"];
    // A setting of exactly 1 means the chart's own speed. With a chart speed of 2.4, setting 1
    // gives 2.4 and setting 3 gives 3.
    const bool chartSpeed = scrollSetting.isNumber() && scrollSetting.toFloat() == 1;
    const double scrollSpeed =
        chartSpeed && PlayState::SONG ? PlayState::SONG->speed : scrollSetting.toFloat();

    setVar("difficulty", engine::Value(PlayState::storyDifficulty));
    setVar("bpm", engine::Value(Conductor::bpm));
    setVar("scrollspeed", engine::Value(scrollSpeed));
    setVar("fpsCap", save["fpsCap"]);
    setVar("downscroll", flagNumber(save["downscroll"]));
    setVar("flashing", flagNumber(save["flashing"]));
    setVar("distractions", flagNumber(save["distractions"]));
    setVar("colour", flagNumber(save["colour"]));
    setVar("curStep", engine::Value(0));
    setVar("curBeat", engine::Value(0));
    // The script's "crochet" is the length of a step, taken from stepCrochet.
    setVar("crochet", engine::Value(Conductor::stepCrochet));
    setVar("safeZoneOffset", engine::Value(Conductor::safeZoneOffset));
    setVar("hudZoom", engine::Value(hud ? hud->zoom : 1.0));
    setVar("cameraZoom", engine::Value(world ? world->zoom : 1.0));
    setVar("cameraAngle", engine::Value(world ? world->angle : 0.0));
    setVar("camHudAngle", engine::Value(hud ? hud->angle : 0.0));
    setVar("followXOffset", engine::Value(0));
    setVar("followYOffset", engine::Value(0));
    setVar("showOnlyStrums", engine::Value(false));
    setVar("strumLine1Visible", engine::Value(true));
    setVar("strumLine2Visible", engine::Value(true));
    setVar("screenWidth", engine::Value(engine::G::width()));
    setVar("screenHeight", engine::Value(engine::G::height()));
    // These two hold the same values as screenWidth and screenHeight, not the size of the program
    // window.
    setVar("windowWidth", engine::Value(engine::G::width()));
    setVar("windowHeight", engine::Value(engine::G::height()));
    setVar("hudWidth", engine::Value(hud ? hud->width : 0));
    setVar("hudHeight", engine::Value(hud ? hud->height : 0));
    setVar("mustHit", engine::Value(false));
    setVar("strumLineY",
           engine::Value(session && session->strumLine ? session->strumLine->y : 0.0));
}

void ModchartState::registerObjects() {
    const auto& group = PlayState::strumLineNotes;
    const int count = group ? group->length() : 0;
    for (int i = 0; i < count; ++i) {
        // The number in the name is the position in strumLineNotes, so the first receptor is
        // "receptor_0".
        LuaReceptor(group->members()[size_t(i)], "receptor_" + std::to_string(i)).Register(own_);
    }
    LuaGame().Register(own_);
    LuaWindow().Register(own_);
}

void ModchartState::executeState(const std::string& name, std::vector<engine::Value> args) {
    callLua(name, args);
}

engine::Value ModchartState::callLua(const std::string& name,
                                     const std::vector<engine::Value>& args,
                                     const std::optional<std::string>& type) {
    // Stays the result when `enter` never runs the body, for instance after the state has closed.
    int status = LUA_ERRRUN;
    // Only the state's own limits end the script here; its errors end just this call.
    const double seconds = name == "start" ? limits.loadSeconds : limits.callSeconds;
    enter(seconds, [&](lua_State* L) {
        // Room for the arguments plus the helper function and the name.
        if (!lua_checkstack(L, int(args.size()) + 2)) {
            status = LUA_ERRMEM;
            return;
        }
        // The lookup happens inside the protected call too. For name, a, b the stack becomes name,
        // a, b, f, then f, a, b, and f is called with two arguments; its result is discarded. A
        // function the script does not define gives an error status and does not end the script.
        lua_pushcfunction(L, [](lua_State* S) {
            lua_getglobal(S, lua_tostring(S, 1));
            lua_replace(S, 1);
            lua_call(S, lua_gettop(S) - 1, 1);
            return 0;
        });
        lua_pushlstring(L, name.data(), name.size());
        for (const auto& arg : args) {
            lua_values::push(L, arg);
        }
        status = lua_pcall(L, int(args.size()) + 1, 0, 0);
    });
    // The status is a number, and convert changes only strings, so `type` has no effect here.
    return convert(engine::Value(status), type);
}

engine::Value ModchartState::getVar(const std::string& name, const std::string& type) {
    engine::Value value;
    enter(limits.callSeconds, [&](lua_State* L) {
        lua_getglobal(L, name.c_str());
        value = lua_values::read(L, -1);
    });
    // An unset global, or a state that has closed, gives null whatever type was asked for.
    if (value.isNull()) {
        return value;
    }
    return convert(value, type);
}

void ModchartState::setVar(const std::string& name, const engine::Value& value) {
    enter(limits.callSeconds, [&](lua_State* L) {
        // Every value is written as a number, flags included. Lua treats 0 as true in a condition,
        // so scripts have to compare these globals with a number.
        lua_pushnumber(L, value.toFloat());
        lua_setglobal(L, name.c_str());
    });
}

engine::Value ModchartState::convert(const engine::Value& value,
                                     const std::optional<std::string>& type) {
    // Only text is converted; numbers, flags and lists come back as they are.
    if (!value.isString() || !type) {
        return value;
    }
    const std::string& text = value.asString();
    if (engine::str::startsWith(*type, "array")) {
        // The rest after "array" names the element type: "arrayint" turns "1,2" into a list of two
        // whole numbers. An element that is not a whole number becomes null, and an unknown
        // element type keeps the text.
        const std::string element = type->substr(5);
        engine::Value::List items;
        for (const auto& part : engine::str::split(text, ",")) {
            if (element == "float") {
                items.emplace_back(engine::str::parseFloat(part));
            } else if (element == "int") {
                const auto whole = engine::str::parseInt(part);
                items.push_back(whole ? engine::Value(*whole) : engine::Value());
            } else {
                items.emplace_back(part);
            }
        }
        return engine::Value::list(std::move(items));
    }
    if (*type == "float") {
        return engine::Value(engine::str::parseFloat(text));
    }
    if (*type == "int") {
        const auto whole = engine::str::parseInt(text);
        return whole ? engine::Value(*whole) : engine::Value();
    }
    if (*type == "bool") {
        // Only the exact text "true" counts, so "1" and "True" give false.
        return engine::Value(text == "true");
    }
    return value;
}

// Takes the error object off the stack whatever its type, so it has to be called exactly once per
// error.
std::string ModchartState::getLuaErrorMessage(lua_State* L) {
    std::string message;
    if (lua_type(L, -1) == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        message.assign(text, size);
    } else if (lua_type(L, -1) == LUA_TNUMBER) {
        // Converted here: lua_tolstring would allocate, outside any protected call.
        message = engine::Value(double(lua_tonumber(L, -1))).toString();
    } else {
        message = "(error object is not a string)";
    }
    lua_pop(L, 1);
    return message;
}

bool ModchartState::isTrue(const engine::Value& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isNumber()) {
        const double number = value.toFloat();
        // The whole part decides: 0.5 is false, -1.2 is true. Infinity is true and NaN is false.
        return std::isfinite(number) ? std::trunc(number) != 0 : !std::isnan(number);
    }
    return value.isString() && value.asString() == "true";
}

void ModchartState::die() {
    closeState();
}

void ModchartState::closeCurrent() {
    if (owner_) {
        owner_->closeState();
    }
    // Dropped after closing, so a destructor that runs here finds own_ null and has nothing left
    // to do.
    PlayState::luaModchart.reset();
}

void ModchartState::closeState() {
    // Makes repeated calls harmless: die, fail, closeCurrent and the destructor may follow one
    // another.
    if (!own_) {
        return;
    }
    lua_State* closing = own_;
    // Cleared before lua_close, so anything that closing sets off and that reaches this host finds
    // no state to enter.
    own_ = nullptr;
    // The statics are reset only if they still refer to this host; a newer one may have taken
    // over.
    if (lua == closing) {
        lua = nullptr;
    }
    if (owner_ == this) {
        owner_ = nullptr;
    }
    // The state was opened by the budget, so it is closed while the budget still exists.
    lua_close(closing);
    budget_.reset();
    luaWiggles.clear();
    forgetObjects();
}

void ModchartState::forgetObjects() {
    // Nothing reaches these objects once their state is gone.
    LuaStorage::objectProperties.clear();
    LuaStorage::ListOfCameras.clear();
    LuaCharacter::ListOfCharacters.clear();
    LuaSprite::ListOfSprites.clear();
    luaSprites.clear();
    forgetFunctions();
    // The wrapper classes keep the state in statics of their own; LuaSprite and LuaWindow set
    // theirs in Register. A new wrapper with such a static has to join this list, or its pointer
    // would still refer to the closed state.
    for (lua_State** state :
         {&LuaClass::state, &LuaCamera::state, &LuaCharacter::state, &LuaGame::state,
          &LuaNote::state, &LuaReceptor::state, &LuaSprite::state, &LuaWindow::state}) {
        *state = nullptr;
    }
}
