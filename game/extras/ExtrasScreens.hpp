#pragma once

#include <memory>

namespace engine {
class Object;
class Sprite;
} // namespace engine

// What the trophies and credits screens share: their background, the menu music, and a camera
// that never scrolls.
namespace extras_screens {

// "Vs_quorvane_menu_1" a tenth larger than its picture, centred, nearly fixed on scrolling.
std::shared_ptr<engine::Sprite> menuBackground();
// The menu theme, looped, unless music is playing already.
void startMenuMusic();
// Raises the music by half the frame's seconds while it is below 0.8.
void fadeInMenuMusic();
// A point at the origin that the game camera follows with no lerp, so it never moves.
std::shared_ptr<engine::Object> fixedCameraTarget();

} // namespace extras_screens
