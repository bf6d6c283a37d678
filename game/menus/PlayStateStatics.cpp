// The song choice that the menus hand to the gameplay session.
#include "game/gameplay/PlayState.hpp"
#include "game/overlays/stepmania/SMFile.hpp"

bool PlayState::isStoryMode = false;
int32_t PlayState::storyDifficulty = 1;
bool PlayState::isSM = false;
std::shared_ptr<smTools::SMFile> PlayState::sm;
std::string PlayState::pathToSm;
