#pragma once

#include "game/overlays/TokenGameOver.hpp"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// The game over of the battle song: the token breaks, a "gameover" picture fades in over its
// music, and one of seven taunts is typed; from then on accept retries.
class GameOverBattle : public TokenGameOver {
public:
    // The token's screen position.
    GameOverBattle(double x, double y);

    static const std::array<std::string, 7> taunts;

    std::shared_ptr<engine::Sprite> gg;

    void create() override;

protected:
    void onBroken() override;
};
