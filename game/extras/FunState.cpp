/*
 * Puts up the picture, swaps in its music, starts a camera fade and arms one timer, after which
 * nothing more is decided per frame. When the timer fires, endProgram ends the program with code
 * 0.
 */
#include "game/extras/FunState.hpp"

#include "engine/app/app.hpp"
#include "engine/assets/asset_type.hpp"
#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/timer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/util/log.hpp"
#include "game/shell/Paths.hpp"

#include <memory>

std::function<void(int)> FunState::exitProgram;

namespace {

void endProgram(int code) {
    // Looked up when the timer fires, not when it starts, so a function set in the meantime still
    // counts. It comes first and replaces the application's exit instead of adding to it.
    if (FunState::exitProgram) {
        FunState::exitProgram(code);
        return;
    }
    if (engine::App* app = engine::App::current()) {
        app->exit(code);
        return;
    }
    engine::logWarn("The joke screen has no application to end");
}

} // namespace

FunState::FunState() = default;

void FunState::create() {
    State::create();
    // The picture and the music differ in the case of "Is".
    auto picture = std::make_shared<engine::Sprite>();
    picture->loadGraphic(
        Paths::getPath("images/Joy_Is_Endless.png", engine::AssetType::Image, "shared"));
    engine::G::sound().playMusic(
        Paths::getPath("music/Joy_is_Endless.ogg", engine::AssetType::Music));
    add(picture);
    engine::G::camera()->fade(engine::Color(0xFF000000), 0.8, true);
    engine::Timer::create()->start(showSeconds, [](engine::Timer&) { endProgram(0); });
}

void FunState::update(double elapsed) {
    State::update(elapsed);
}
