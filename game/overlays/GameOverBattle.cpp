/*
 * Shows a game over screen that types a random taunt. create builds the hidden picture, the hero
 * and the taunt line, and onBroken then hides the hero, fades the picture in, starts the music and
 * sets the typing timer. create must run first, as onBroken uses what it builds.
 */
#include "game/overlays/GameOverBattle.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/shell/Paths.hpp"

#include <algorithm>

const std::array<std::string, 7> GameOverBattle::taunts = {
    "i can bend every rule",
    "get WRECKED, slowpoke!",
    "give us your best",
    "dodge using the keys, SLOWPOKE",
    "salesman this, salesman that, drevonna does it better",
    "Pranking Pranking!",
    "Bye byeeeeeee",
};

GameOverBattle::GameOverBattle(double x, double y) : TokenGameOver(x - 363, y - 84) {}

void GameOverBattle::create() {
    gg = std::make_shared<engine::Sprite>();
    gg->loadGraphic(Paths::imagePath("gameover"));
    gg->antialiasing = false;
    gg->setAlpha(0);
    gg->scale = {1.3, 1.3};
    gg->screenCenter();
    add(gg);
    add(hero);
    hero->animation().play("lmfao");

    // A draw of 0.5 gives floor(3.5) = 3, the fourth taunt; the clamp keeps the index within the
    // seven.
    const int index = std::clamp(engine::math::floorInt(engine::Random::uniform() * 7), 0, 6);
    tauntText = taunts[size_t(index)];
    lol = makeLine("* " + tauntText, 250, 100);
    add(lol);
}

void GameOverBattle::onBroken() {
    hero->setAlpha(0);
    engine::Tween::tween(gg, {{"alpha", 1}}, 3, {.ease = engine::Ease::expoInOut});
    engine::G::sound().playMusic(Paths::musicPath("defeatTheme"));
    std::weak_ptr<engine::Basic> self = weak_from_this();
    // Typing starts half a second before the picture's fade ends, unless the screen is gone by
    // then.
    engine::Timer::create()->start(2.5, [self](engine::Timer&) {
        if (auto screen = std::static_pointer_cast<GameOverBattle>(self.lock())) {
            screen->lol->start(0.06, true);
            screen->startVibin = true;
        }
    });
}
