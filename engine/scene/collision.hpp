#pragma once

namespace engine {

class Camera;
class Sprite;

namespace collision {

// Whether the two sprites' drawn frames (scaled, rotated, flipped, clipped, as they are drawn)
// share a pixel of the camera's view in which both are at least `alphaTolerance` opaque (0–255;
// a texel's alpha times the sprite's alpha). The main camera when none is given. Visibility is
// not looked at: a blinking sprite still collides.
bool pixelPerfectCheck(const Sprite& a, const Sprite& b, int alphaTolerance = 1,
                       const Camera* camera = nullptr);

} // namespace collision
} // namespace engine
