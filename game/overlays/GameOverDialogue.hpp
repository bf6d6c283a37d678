#pragma once

#include "game/overlays/FrameCues.hpp"
#include "game/shell/MusicBeatSubstate.hpp"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class TypeText;
} // namespace engine

// A rare game over: the player's token breaks, then three pictures appear one after another
// under typed lines; only after the last line may the player retry. Back leaves at any time.
class GameOverDialogue : public MusicBeatSubstate {
public:
    // The player character's screen position.
    GameOverDialogue(double x, double y);

    std::shared_ptr<engine::Sprite> still1;
    std::shared_ptr<engine::Sprite> still2;
    std::shared_ptr<engine::Sprite> still3;
    std::shared_ptr<engine::TypeText> lol;
    std::string tauntText;
    std::shared_ptr<engine::Sprite> hero;
    bool startVibin = false;
    bool isEnding = false;

    void create() override;
    void update(double elapsed) override;
    void startRetry();

private:
    void showFirstLine();
    void startLineSequence();
    void typeLine(const std::string& text);

    FrameCues cues_;
};
