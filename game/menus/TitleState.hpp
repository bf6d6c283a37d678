#pragma once

#include "engine/scene/state.hpp"

// The title screen. For now only its type exists: it is the main sprite's first state until the
// caching screen replaces it.
class TitleState : public engine::StateOf<TitleState> {};
