#pragma once

#include "game/gameplay/PlayState.hpp"

#include <functional>

// The fuse cycle: how a wave turns its harmless carriers into projectiles and retires them.
namespace battle_fuse {

struct Row {
    // Seconds until a carrier's fuse burns down, drawn afresh for each carrier.
    std::function<double()> delay;
    // What a carrier still on screen (y > 0) releases at its place.
    std::function<void(double x, double y)> burst;
    // How far a spent carrier is moved, a moment after its fuse.
    engine::Point retire;
    // Runs for every spent carrier.
    std::function<void()> onSpent;
};

// Starts one fuse for every member of the group, retired ones included. When a fuse burns down
// its carrier is killed, and then every dead member is revived, bursts when still on screen and
// is retired 0.001 s later: moved by the row's offset and stopped there. Nothing is ever removed
// from the group.
void light(const PlayState::SpriteGroupPtr& carriers, const Row& row);

} // namespace battle_fuse
