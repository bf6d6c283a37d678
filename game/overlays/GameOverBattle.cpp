#include "game/overlays/GameOverBattle.hpp"

#include "engine/audio/sound_front_end.hpp"
#include "engine/fx/ease.hpp"
#include "engine/fx/timer.hpp"
#include "engine/fx/tween.hpp"
#include "engine/scene/g.hpp"
#include "engine/text/type_text.hpp"
#include "engine/util/math.hpp"
#include "engine/util/random.hpp"
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/GameOverPieces.hpp"
#include "game/overlays/SongExits.hpp"
#include "game/shell/Controls.hpp"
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

GameOverBattle::GameOverBattle(double x, double y) {
    game_over_pieces::stillClockAndCamera();
    hero = game_over_pieces::makeToken(x - 363, y - 84);
    cues_.watch(hero, "lmfao");
}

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

    const int index = std::clamp(engine::math::floorInt(engine::Random::uniform() * 7), 0, 6);
    tauntText = taunts[size_t(index)];
    lol = game_over_pieces::makeLine("* " + tauntText, 250, 100);
    add(lol);
}

void GameOverBattle::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    Controls& c = controls();
    if (c._back->check()) {
        song_exits::quitToMenu();
    }
    for (int frame : cues_.take()) {
        if (!game_over_pieces::playCrack(frame) && frame == game_over_pieces::broken) {
            showGameOver();
        }
    }
    if (startVibin && c._accept->check()) {
        startRetry();
    }
}

void GameOverBattle::showGameOver() {
    hero->setAlpha(0);
    engine::Tween::tween(gg, {{"alpha", 1}}, 3, {.ease = engine::Ease::expoInOut});
    engine::G::sound().playMusic(Paths::musicPath("defeatTheme"));
    std::weak_ptr<engine::Basic> self = weak_from_this();
    engine::Timer::create()->start(2.5, [self](engine::Timer&) {
        if (auto screen = std::static_pointer_cast<GameOverBattle>(self.lock())) {
            screen->lol->start(0.06, true);
            screen->startVibin = true;
        }
    });
}

void GameOverBattle::startRetry() {
    if (isEnding) {
        return;
    }
    PlayState::startTime = 0;
    isEnding = true;
    game_over_pieces::retryWithJingle();
}
