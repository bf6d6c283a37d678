#include "game/shell/PlayStateChangeables.hpp"

bool PlayStateChangeables::useDownscroll = false;
int32_t PlayStateChangeables::safeFrames = 0;
double PlayStateChangeables::scrollSpeed = 0;
bool PlayStateChangeables::botPlay = false;
bool PlayStateChangeables::Optimize = false;
double PlayStateChangeables::zoom = 0;
