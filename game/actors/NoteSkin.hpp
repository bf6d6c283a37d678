#pragma once

#include "game/shell/Paths.hpp"

#include <string>

class Note;

// The image sets a note can be drawn with, and the animations each registers.
namespace NoteSkin {

// "luckyp", "luckyb", "luckyg", "luckyr" for lanes 0 to 3; null for any other lane.
const char* statusAnimation(int lane);

// A Sparrow atlas "images/<key>": per colour c, c + "Scroll" / "hold" / "holdend" from the
// prefixes c + " alone" / " hold" / " tail"; optionally the status-effect animations. Then
// 70 % of the first frame's width and the saved antialiasing.
void loadAtlas(Note& note, const std::string& key, Paths::Library library, bool statusNotes);

// The 17 × 17 pixel sheet (7 × 6 ends for a sustain piece), one frame per animation, enlarged
// by PlayState::daPixelZoom; antialiasing stays as it is.
void loadPixel(Note& note, bool jesterStage);

} // namespace NoteSkin
