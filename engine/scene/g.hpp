#pragma once

#include "engine/scene/camera_list.hpp"
#include "engine/scene/graphic.hpp"

#include <memory>

namespace engine {
class Game;
class State;
class DisplayObject;
} // namespace engine

// The scene's global accessors.
namespace engine::G {

bool hasGame();
// Throws Error when no game runs.
Game& game();
// The game's logical size (the last game's, or 1280 × 720 before any).
int width();
int height();
// Seconds of the current frame, after the cap and the time scale.
double elapsed();
void setElapsed(double seconds);

const std::shared_ptr<State>& state();
const std::shared_ptr<Camera>& camera();
void setCamera(std::shared_ptr<Camera> camera);
CameraList& cameras();
GraphicCache& bitmap();

// Any thread; the switch happens at the start of the next frame (last request wins).
void switchState(std::shared_ptr<State> next);
void resetState();

double timeScale();
void setTimeScale(double scale);
double maxElapsed();
void setMaxElapsed(double seconds);
bool autoPause();
void setAutoPause(bool on);
bool fixedTimestep();
void setFixedTimestep(bool on);
bool fullscreen();
void setFullscreen(bool on);

// Puts a display object above the camera images, below later children of the game.
void addChildBelowMouse(std::shared_ptr<DisplayObject> object, int indexModifier = 0);

// No collision quadtree exists; kept so callers can set it.
struct WorldBounds {
    void set(double, double, double = 0, double = 0) {}
};
WorldBounds& worldBounds();

// Used by the game object.
void setCurrentGame(Game* game);

} // namespace engine::G
