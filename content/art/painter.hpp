#pragma once

#include "art/canvas.hpp"

#include <string>

namespace content {

// Colour of a name: the same name always gets the same hue.
Rgba colourOf(const std::string& name, double saturation = 0.65, double value = 0.85);

// Debugging aid, off by default: every frame and picture gets its prefix (or file name) and its
// frame counter written over it, so a screenshot tells which pose or file is drawn.
void setDebugLabels(bool on);
bool debugLabels();
void drawDebugLabel(Canvas& c, const std::string& label, int index, int count);

// A frame with an opaque border and a transparent centre.
Canvas hollowFrame(int w, int h, int border, Rgba colour);

// Direction named by an animation prefix (0 right, 90 down, 180 left, 270 up), or -1.
int directionOf(const std::string& prefix);
bool isMissPose(const std::string& prefix);

} // namespace content
