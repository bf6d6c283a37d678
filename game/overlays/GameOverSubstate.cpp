/*
 * Runs the death screen from the fall to the retry or the exit. The constructor counts the death
 * in the save, places the dead character and resets clock and camera. update then watches the fall
 * animation by name and frame, first to make the camera follow, then to call mourn, and polls the
 * accept and back controls. The music that mourn starts drives the song clock.
 */
#include "game/overlays/GameOverSubstate.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/tween.hpp"
#include "engine/save/save.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/text.hpp"
#include "engine/util/random.hpp"
#include "engine/util/str.hpp"
#include "game/actors/Hero.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/shell/Conductor.hpp"
#include "game/shell/Controls.hpp"
#include "game/shell/Paths.hpp"

#include <cmath>

namespace {

// The save's death count after this one. A value that is no number counts as none.
double countDeath() {
    engine::Value& save = engine::G::save().data();
    const engine::Value& stored = save.get("death");
    double count = stored.isNumber() ? stored.toFloat() : 0;
    // A stored NaN or infinity would survive every + 1, so counting starts over: such a value
    // gives 1, while a stored 41 gives 42.
    if (!std::isfinite(count)) {
        count = 0;
    }
    count += 1;
    save.set("death", count);
    return count;
}

} // namespace

GameOverSubstate::GameOverSubstate(double x, double y) {
    // The gameplay hero may be null; the ordinary character is used then.
    const bool pixel = PlayState::hero && PlayState::hero->curCharacter == "hero-pixel";
    stageSuffix = pixel ? "-pixel" : "";
    const std::string deadCharacter = pixel ? "hero-pixel-dead" : "hero";

    Conductor::songPosition = 0;
    const double count = countDeath();
    // The count already includes this death, so a stored 99 makes this true and a stored 100 does
    // not.
    is100 = count == 100;

    hero = std::make_shared<Hero>(x, y, deadCharacter);
    add(hero);
    const engine::Point middle = hero->getGraphicMidpoint();
    camFollow = std::make_shared<engine::Object>(middle.x + 200, middle.y, 1, 1);
    add(camFollow);

    engine::G::sound().play(Paths::sound("zestrel_loss_sfx" + stageSuffix));
    Conductor::changeBPM(100);
    if (const auto& camera = engine::G::camera()) {
        camera->scroll = {0, 0};
        camera->target = nullptr;
    }

    hero->playAnim("firstDeath");

    deaths = std::make_shared<engine::Text>(20, 20, engine::math::toInt(engine::G::width() * 0.6),
                                            "total deaths:" + engine::str::toString(count), 20);
    deaths->setFormat(Paths::fontPath("retro.ttf"), 32, engine::Color::WHITE, "right");
    deaths->setAlpha(0);
    // Replaces the constructor's (20, 20): the counter stands relative to the fallen character.
    deaths->x = hero->x - 400;
    deaths->y = hero->y - 40;
    add(deaths);
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    Controls& c = controls();
    if (c._accept->check()) {
        startRetry();
    }
    // This setting needs no key press: it asks for the retry from the first update on, without the
    // confirm animation or the fade.
    if (engine::G::save().data().get("InstantRespawn").toBool()) {
        engine::G::switchState(song_exits::retrySong(false));
    }
    if (c._back->check()) {
        song_exits::quitToMenu();
    }

    const auto* fall = hero->animation().curAnim();
    const bool falling = fall && fall->name() == "firstDeath";
    // From frame 12 on, not only on it: a slow frame can step over frame 12.
    if (falling && fall->curFrame() >= 12) {
        engine::G::camera()->follow(camFollow, engine::FollowStyle::LOCKON, 0.01);
    }
    if (falling && fall->finished) {
        mourn();
    }

    const auto& music = engine::G::sound().music();
    // The clock moves only while music plays; once startRetry has stopped the music, it keeps its
    // last value.
    if (music && music->playing()) {
        Conductor::songPosition = music->time();
    }
}

// update calls this once the fall has finished. Starting "deathLoop" here changes the current
// animation's name, so the test in update fails on the next frame and the quote and music are not
// started again every frame.
void GameOverSubstate::mourn() {
    engine::Tween::tween(deaths, {{"alpha", 1}}, 2.5, {.ease = engine::Ease::expoInOut});
    engine::Tween::tween(engine::G::camera(), {{"zoom", 1.4}}, 2.5,
                         {.ease = engine::Ease::quadInOut});
    const std::string quote =
        is100 ? "eastereggs/amazing"
              : "DeathQuote" + engine::str::toString(engine::G::random().integer(1, 31));
    engine::G::sound().play(Paths::sound(quote), 1);
    engine::G::sound().playMusic(Paths::musicPath("gameOver"));
    engine::G::sound().music()->setVolume(0.7);
    if (e) {
        hero->playAnim("deathLoop", true);
        e = false;
    }
}

void GameOverSubstate::startRetry() {
    // Accept can be pressed again while the fade runs; the flag keeps the confirm animation, the
    // sound and the fade from starting twice.
    if (isEnding) {
        return;
    }
    PlayState::startTime = 0;
    isEnding = true;
    hero->playAnim("deathConfirm", true);
    if (const auto& music = engine::G::sound().music()) {
        music->stop();
    }
    engine::G::sound().play(Paths::musicPath("gameOverEnd"));
    song_exits::fadeToRetry(true);
}
