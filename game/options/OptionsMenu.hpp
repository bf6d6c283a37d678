#pragma once

#include "game/shell/MusicBeatState.hpp"

// The options menu. Only its place in the screen flow exists so far: it shows its title.
class OptionsMenu : public engine::StateOf<OptionsMenu, MusicBeatState> {
public:
    void create() override;
};
