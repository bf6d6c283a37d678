#pragma once

#include "game/overlays/TokenGameOver.hpp"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// A rare game over: the token breaks, then three pictures appear one after another under typed
// lines; only after the last line may the player retry.
class GameOverDialogue : public TokenGameOver {
public:
    // The player character's screen position.
    GameOverDialogue(double x, double y);

    std::shared_ptr<engine::Sprite> still1;
    std::shared_ptr<engine::Sprite> still2;
    std::shared_ptr<engine::Sprite> still3;

    void create() override;

protected:
    void onBroken() override;

private:
    void startLineSequence();
    void typeLine(const std::string& text);
};
