#pragma once

#include <memory>

namespace engine {
class State;
class SubState;
} // namespace engine

// The overlays that the frame update opens on a death or a rare pause. A null result (no such
// screen) makes the frame restart the song or open the usual pause menu instead.
namespace frame_links {

enum class GameOver { Standard, Battle, Dialogue };

std::shared_ptr<engine::SubState> makeGameOver(GameOver kind, double x, double y);
std::shared_ptr<engine::State> makeAltPauseScreen();

} // namespace frame_links
