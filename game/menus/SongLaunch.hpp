#pragma once

#include "engine/scene/state.hpp"

#include <memory>

// A new gameplay state for the chart in PlayState::SONG and the other song statics.
std::shared_ptr<engine::State> newPlayState();
