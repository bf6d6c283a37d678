#pragma once

#include "art/canvas.hpp"

#include <string>

namespace content {

// Colour of a name: the same name always gets the same hue.
Rgba colourOf(const std::string& name, double saturation = 0.65, double value = 0.85);

// A singer in a pose: body, head, an arrow for the sung direction, a cross for a miss, and the
// animation's prefix and frame counter written on it, so a screenshot tells which pose plays.
Canvas figureFrame(int w, int h, Rgba colour, const std::string& prefix, int index, int count);

// A labelled panel for props, menu items and other animated pieces: a marker sweeps across it
// frame by frame.
Canvas panelFrame(int w, int h, Rgba colour, const std::string& label, int index, int count);

// A still picture: background bands, a frame and a centred label.
Canvas pictureImage(int w, int h, Rgba colour, const std::string& label);

// A frame with an opaque border and a transparent centre.
Canvas hollowFrame(int w, int h, int border, Rgba colour, const std::string& label);

// Direction named by an animation prefix (0 right, 90 down, 180 left, 270 up), or -1.
int directionOf(const std::string& prefix);
bool isMissPose(const std::string& prefix);

} // namespace content
