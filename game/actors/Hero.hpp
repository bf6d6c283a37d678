#pragma once

#include "game/actors/Character.hpp"

// The player's character: always built as the player, and chains its own poses back to rest —
// a miss pose to the idle part-way in, a finished sing pose to the idle, the first death
// animation to the death loop.
class Hero : public Character {
public:
    Hero(double x, double y, std::optional<std::string> character = "hero");

    // Set and read by the song session.
    bool stunned = false;

    void update(double elapsed) override;
};
