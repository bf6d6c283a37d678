#include "game/gameplay/PlayState.hpp"

#include "engine/audio/sound.hpp"
#include "game/actors/Stage.hpp"
#include "game/shell/SongData.hpp"

std::shared_ptr<SongData> PlayState::SONG;
int32_t PlayState::storyWeek = 0;
double PlayState::daPixelZoom = 6;
double PlayState::songOffset = 0;
PlayState* PlayState::instance = nullptr;
std::shared_ptr<engine::Sound> PlayState::trainSound;
std::shared_ptr<::Stage> PlayState::Stage;
int32_t PlayState::misses = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::shits = 0;
