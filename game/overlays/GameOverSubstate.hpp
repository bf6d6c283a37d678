#pragma once

#include "game/shell/MusicBeatSubstate.hpp"

#include <memory>
#include <string>

namespace engine {
class Object;
class Text;
} // namespace engine
class Hero;

// The ordinary game over: the player character falls on an empty stage, the death is counted,
// then a spoken quote, the game-over music and a "total deaths:" counter while the camera zooms
// in. Accept retries the song, back leaves for the menu.
class GameOverSubstate : public MusicBeatSubstate {
public:
    // Where the dead character stands (the player character's screen position).
    GameOverSubstate(double x, double y);

    std::shared_ptr<Hero> hero;
    // The point the camera glides to after the fall.
    std::shared_ptr<engine::Object> camFollow;
    // "-pixel" for the pixel-art player, added to the loss sound key.
    std::string stageSuffix;
    // The loop animation has not been started yet.
    bool e = true;
    // This death is the hundredth.
    bool is100 = false;
    std::shared_ptr<engine::Text> deaths;
    bool isEnding = false;

    void update(double elapsed) override;
    void beatHit() override {}
    void startRetry();

private:
    void mourn();
};
