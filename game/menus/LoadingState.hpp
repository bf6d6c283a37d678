#pragma once

#include "engine/scene/state.hpp"

#include <memory>

// The level switch before a song.
class LoadingState {
public:
    LoadingState() = delete;

    // Sets the current level to "week" + the story week, stops the music when asked, and hands
    // the target back unchanged.
    static std::shared_ptr<engine::State> getNextState(std::shared_ptr<engine::State> target,
                                                       bool stopMusic);
};
