#pragma once

#include "art/canvas.hpp"

#include <string>

namespace content {

// A singer drawn as a silhouette in its own colour, posed by the animation's prefix: the sung
// direction shown by the arms and the lean, misses tinted and slumped, idles and dances swaying
// from frame to frame. `who` (the atlas key) picks the hair or hat that tells singers apart.
Canvas figureFrame(int w, int h, Rgba colour, const std::string& who, const std::string& prefix,
                   int index, int count);

// A talking head and shoulders for the dialogue portraits: the mouth moves with the frames.
Canvas portraitFrame(int w, int h, Rgba colour, const std::string& who, const std::string& prefix,
                     int index, int count);

// A round face with the singer's hair or hat: smiling, or frowning when `losing`.
void drawFace(Canvas& c, double cx, double cy, double r, Rgba colour, const std::string& who,
              bool losing);

} // namespace content
