#pragma once

#include "engine/gfx/graphics_shader.hpp"

// Screen filter shader: red and blue are looked up shifted sideways by rOffset and bOffset
// (texture-coordinate units), green by gOffset, alpha unshifted.
class Coolcromaeffect : public engine::GraphicsShader {
public:
    Coolcromaeffect();

    static const std::string& fragmentSource();
};
