#pragma once

#include "game/gameplay/PlayState.hpp"

// Spawning steps shared by several waves of the battle box.
namespace battle_waves {

// Where bombs enter beside the box: x in 60 to 380 (left band) or 950 to 1230 (right band).
double leftBandX();
double rightBandX();

// `count` rolling scythe bombs, each on a random lane (y 180 or 540) from a random side, then
// the fuse cycle on all of them.
void scytheBombs(PlayState& state, int count);

// A light column in a random one of the ten screen columns, then the fuse cycle on all of them.
void lightColumn(PlayState& state);

} // namespace battle_waves
