/*
 * Passes a flipped toggle straight to the frame counter, so the change shows without a restart.
 */
#include "game/options/ToggleOptions.hpp"

#include "game/shell/MusicBeatState.hpp"

void FPSOption::afterToggle(bool value) {
    MusicBeatState::frameCounterHost().toggleFPS(value);
}

void RainbowFPSOption::afterToggle(bool /*value*/) {
    MusicBeatState::frameCounterHost().changeFPSColor(engine::Color::WHITE);
}
