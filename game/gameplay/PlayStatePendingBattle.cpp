/*
 * Gives buildBattleToken an empty body, so calling it changes nothing.
 */
#include "game/gameplay/PlayState.hpp"

void PlayState::buildBattleToken() {}
