// The plain functions a script calls (makeSprite, the wave effects, the strum line, the note
// count) and the one dispatcher that all of them go through.
#include "game/modcharts/ModchartState.hpp"

#include "engine/app/display_bitmap.hpp"
#include "engine/gfx/bitmap_data.hpp"
#include "engine/gfx/bitmap_filter.hpp"
#include "engine/gfx/matrix.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/error.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Character.hpp"
#include "game/actors/Hero.hpp"
#include "game/actors/WiggleEffect.hpp"
#include "game/actors/WiggleShader.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/modcharts/LuaBudget.hpp"
#include "game/modcharts/LuaClass.hpp"
#include "game/modcharts/LuaSandbox.hpp"
#include "game/modcharts/LuaSprite.hpp"
#include "game/modcharts/LuaValues.hpp"
#include "game/shell/SongData.hpp"

#include <lua.hpp>

#include <algorithm>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<engine::Value>;
using Result = std::optional<engine::Value>;

// A game function as scripts see it: how many arguments it takes and what it does with them.
struct ScriptFunction {
    // The argument list is resized to this count before the call, so `call` may index up to arity
    // - 1 without checking.
    size_t arity = 0;
    std::function<Result(const Args&)> call;
};

std::map<std::string, ScriptFunction>& scriptFunctions() {
    static std::map<std::string, ScriptFunction> functions;
    return functions;
}

constexpr int maxArguments = 5;

// The one C function behind every published global. The closure carries only the name, which is
// looked up at each call; once the table has been cleared, a call does nothing and returns no
// values.
int dispatch(lua_State* L) {
    ScriptBudget::checkDepth(L);
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    const auto found = scriptFunctions().find(name ? name : "");
    if (found == scriptFunctions().end()) {
        return 0;
    }
    const int count = lua_gettop(L);
    // Raised before the function copy and the argument list exist, so neither is alive when the
    // error leaves.
    if (count > maxArguments) {
        lua_values::raise(L, "> 5 arguments is not supported");
    }
    // A copy, so clearing the table during the call cannot destroy the function that is running.
    const ScriptFunction function = found->second;
    Result result;
    luaGuarded(L, [&] {
        Args args;
        for (int i = 1; i <= count; ++i) {
            args.push_back(lua_values::read(L, i));
        }
        // Missing arguments read as null (0 as a number); extra ones are ignored.
        args.resize(function.arity);
        result = function.call(args);
        return 0;
    });
    // An empty Result returns nothing to Lua, whereas a Result holding a null value returns nil.
    if (!result) {
        return 0;
    }
    lua_values::push(L, *result);
    return 1;
}

// Stores the function under its name and sets a global closure with that name as its upvalue.
// Publishing a name again replaces the earlier function.
void publish(lua_State* L, const std::string& name, ScriptFunction function) {
    scriptFunctions()[name] = std::move(function);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, &dispatch, 1);
    lua_setglobal(L, name.c_str());
}

std::string text(const engine::Value& value) {
    return value.isString() ? value.asString() : value.toString();
}

// A name the script gives for a file of the song's folder: plain relative path parts only.
bool plainRelativeName(const std::string& name) {
    // Only a whole part equal to ".." is refused: "a/../b.png" fails, "a..b/c.png" passes. Links
    // are not followed here; fileInFolder resolves them.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : engine::str::split(name, "/")) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

// The stored functions capture the host's `this`, so they have to go when its state closes.
void ModchartState::forgetFunctions() {
    scriptFunctions().clear();
}

void ModchartState::publishFunctions() {
    lua_State* L = own_;
    // Finds a wave effect by id or throws, so the functions that use it can dereference the result
    // unchecked.
    auto wiggle = [this](const engine::Value& id) {
        const auto found = luaWiggles.find(text(id));
        if (found == luaWiggles.end() || !found->second) {
            throw engine::Error("no wave effect " + text(id));
        }
        return found->second;
    };
    // Builds one function per camera. The member pointer is resolved at call time, so it reaches
    // the camera of whichever session is running then.
    auto filterOn = [wiggle](PlayState::CameraPtr PlayState::*camera) {
        return [wiggle, camera](const Args& args) -> Result {
            // The effect is looked up before the session is tested, so an unknown id is an error
            // even when no session is running.
            const auto effect = wiggle(args[0]);
            PlayState* session = PlayState::instance;
            if (session && session->*camera) {
                (session->*camera)
                    ->setFilters(engine::makeFilterList(
                        {std::make_shared<engine::ShaderFilter>(effect->shader)}));
            }
            return std::nullopt;
        };
    };

    publish(L, "makeSprite", {3, [this](const Args& args) -> Result {
                                  return engine::Value(makeLuaSprite(text(args[0]), text(args[1]),
                                                                     args[2].toBool()));
                              }});
    publish(L, "setNoteWiggle", {1, filterOn(&PlayState::camNotes)});
    publish(L, "setSustainWiggle", {1, filterOn(&PlayState::camSustains)});
    publish(L, "createWiggle", {3, [this](const Args& args) -> Result {
                                    // The script passes frequency, amplitude and speed in that
                                    // order, which is not the order of the setters here.
                                    auto effect = std::make_shared<WiggleEffect>();
                                    effect->set_waveAmplitude(args[1].toFloat());
                                    effect->set_waveSpeed(args[2].toFloat());
                                    effect->set_waveFrequency(args[0].toFloat());
                                    // Ids count up from "1". The map is emptied as a whole when a
                                    // state starts or closes, so each script begins at "1" again.
                                    const std::string id = std::to_string(luaWiggles.size() + 1);
                                    luaWiggles[id] = effect;
                                    return engine::Value(id);
                                }});
    publish(L, "setWiggleTime",
            {2, [wiggle](const Args& args) -> Result {
                 wiggle(args[0])->shader->data().param("uTime").value = {args[1].toFloat()};
                 return std::nullopt;
             }});
    publish(L, "setWiggleAmplitude", {2, [wiggle](const Args& args) -> Result {
                                          wiggle(args[0])->set_waveAmplitude(args[1].toFloat());
                                          return std::nullopt;
                                      }});
    publish(L, "setStrumlineY", {1, [](const Args& args) -> Result {
                                     PlayState* session = PlayState::instance;
                                     if (session && session->strumLine) {
                                         session->strumLine->y = args[0].toFloat();
                                     }
                                     return std::nullopt;
                                 }});
    publish(L, "getNumberOfNotes",
            {1, [](const Args&) -> Result {
                 // The single declared argument is ignored, and without a session or note group
                 // the count is 0.
                 const PlayState* session = PlayState::instance;
                 return engine::Value(session && session->notes ? session->notes->length() : 0);
             }});
}

// Loads a PNG from the song's folder, shrinks it to fit the screen, adds it to the session and
// registers it as a script object. An unusable image throws before anything has been stored.
std::string ModchartState::makeLuaSprite(const std::string& imageName,
                                         const std::string& spriteName, bool drawBehind) {
    const fs::path folder =
        PlayState::isSM && PlayState::pathToSm
            ? fs::path(*PlayState::pathToSm)
            : fs::current_path() / "assets" / "data" /
                  songKey(PlayState::SONG ? PlayState::SONG->song : std::string());
    const std::string file = imageName + ".png";
    // The name is checked as text first; fileInFolder then confirms that the resolved file really
    // lies in the folder.
    const auto path =
        plainRelativeName(file) ? lua_sandbox::fileInFolder(folder, file) : std::nullopt;
    const auto image = path ? engine::BitmapData::fromFile(path->string()) : nullptr;
    // Empty images are refused here because the width and height are divisors below.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        throw engine::Error("cannot read the image " + imageName);
    }

    // The smaller ratio keeps the proportions, and the cap of 1 stops small images from growing.
    // On a 1280x720 screen a 2560x720 image gets min(0.5, 1, 1) = 0.5 and becomes 1280x360.
    const double scale = std::min({double(engine::G::width()) / image->width(),
                                   double(engine::G::height()) / image->height(), 1.0});
    auto sprite = std::make_shared<engine::Sprite>(0, 0);
    // At least one pixel remains each way: a 10000x1 image on a 1280 wide screen has scale 0.128,
    // and its height would otherwise truncate to 0.
    sprite->makeGraphic(std::max(1, int(image->width() * scale)),
                        std::max(1, int(image->height() * scale)), engine::Color::TRANSPARENT,
                        true);
    // The image is drawn into a cleared copy, and the sprite receives it only when it is complete.
    auto pixels = sprite->pixels()->clone();
    pixels->fillRect(engine::Rect{0, 0, double(pixels->width()), double(pixels->height())}, 0);
    const engine::DisplayBitmap source(image, engine::PixelSnapping::AUTO, true);
    pixels->draw(source, engine::Matrix().scale(scale, scale), std::nullopt, std::nullopt,
                 std::nullopt, true);
    sprite->setPixels(pixels);

    // A repeated name replaces this entry, but the earlier sprite is not removed from the session.
    luaSprites[spriteName] = sprite;
    if (PlayState* session = PlayState::instance) {
        if (!drawBehind) {
            session->addObject(sprite);
        } else {
            // To get behind the characters the sprite has to be added before them, so all three
            // are taken out and put back after it in their former sequence. The Basic pointers
            // give the loops one common type.
            const std::shared_ptr<engine::Basic> pal = PlayState::pal;
            const std::shared_ptr<engine::Basic> hero = PlayState::hero;
            const std::shared_ptr<engine::Basic> rival = PlayState::rival;
            for (const auto& character : {pal, hero, rival}) {
                session->removeObject(character);
            }
            session->addObject(sprite);
            for (const auto& character : {pal, hero, rival}) {
                session->addObject(character);
            }
        }
    }
    // The temporary may end here, because its constructor has already put a lasting copy into
    // LuaSprite::ListOfSprites.
    LuaSprite(sprite, spriteName).Register(lua);
    return spriteName;
}
