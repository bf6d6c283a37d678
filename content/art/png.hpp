#pragma once

#include "art/canvas.hpp"

#include <vector>

namespace content {

// PNG bytes of the canvas (SDL_image's writer).
std::vector<unsigned char> encodePng(const Canvas& canvas);

} // namespace content
