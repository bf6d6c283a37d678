#include "game/gameplay/PlayState.hpp"

#include "game/shell/SongData.hpp"

std::shared_ptr<SongData> PlayState::SONG;
int32_t PlayState::misses = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::shits = 0;
