#pragma once

#include <memory>

namespace engine {
class Basic;
class State;
} // namespace engine

// The ways out of a song that the overlays share.
namespace song_exits {

// A new story menu after a story song, else a new freeplay list.
std::shared_ptr<engine::State> menuAfterSong();
// A new gameplay state for the same chart, through the level switch.
std::shared_ptr<engine::State> retrySong(bool stopMusic);
// The game-over screens' back: the music stops, the menu follows, and no replay stays loaded.
void quitToMenu();
// The game-over screens' retry after its sting: 0.7 s, a 2 s fade to black on the game camera,
// then the same chart again.
void fadeToRetry(bool stopMusic);
// Draws the object on the camera that is last in the camera list now (the session's top one).
void onTopCamera(engine::Basic& object);

} // namespace song_exits
