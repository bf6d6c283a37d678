/*
 * Limits the requested frame rate: 0.5 becomes 1 and 1000 becomes 800.
 */
#include "engine/app/stage.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Stage::setFrameRate(double fps) {
    // The negated comparison also catches NaN, which std::clamp would let through.
    if (!(fps > 0)) {
        fps = 60;
    }
    frameRate_ = std::clamp(fps, 1.0, 800.0);
}

} // namespace engine
