#pragma once

#include "game/overlays/FrameCues.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class TypeText;
} // namespace engine

// The game over of the battle song: the player's token breaks with two cracks, a "gameover"
// picture fades in over its music, and one of seven taunts is typed; from then on accept
// retries. Back leaves at any time.
class GameOverBattle : public MusicBeatSubstate {
public:
    // The token's screen position.
    GameOverBattle(double x, double y);

    static const std::array<std::string, 7> taunts;

    std::shared_ptr<engine::Sprite> gg;
    std::shared_ptr<engine::TypeText> lol;
    std::string tauntText;
    std::shared_ptr<engine::Sprite> hero;
    // Retry is allowed (the taunt is being typed).
    bool startVibin = false;
    bool isEnding = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override {}
    void startRetry();

private:
    void showGameOver();

    // Each cue frame of the break runs its cue once, when the animation moves onto it.
    FrameCues cues_;
};
