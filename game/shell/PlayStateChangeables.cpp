/*
 * Holds the session's settings in static storage: they are false or zero until copyFromSave runs,
 * and each call overwrites all six, dropping whatever was changed in between without writing
 * anything back to the save data.
 */
#include "game/shell/PlayStateChangeables.hpp"

#include "engine/util/value.hpp"

bool PlayStateChangeables::useDownscroll = false;
int32_t PlayStateChangeables::safeFrames = 0;
double PlayStateChangeables::scrollSpeed = 0;
bool PlayStateChangeables::botPlay = false;
bool PlayStateChangeables::Optimize = false;
double PlayStateChangeables::zoom = 0;

void PlayStateChangeables::copyFromSave(const engine::Value& data) {
    useDownscroll = data.get("downscroll").toBool();
    safeFrames = data.get("frames").toInt();
    scrollSpeed = data.get("scrollSpeed").toFloat();
    botPlay = data.get("botplay").toBool();
    Optimize = data.get("optimize").toBool();
    zoom = data.get("zoom").toFloat();
}
