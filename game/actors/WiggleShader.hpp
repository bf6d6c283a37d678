#pragma once

#include "engine/gfx/graphics_shader.hpp"

// Bends the lookup of a sprite's texture along sine waves. Uniforms: uTime, effectType (int),
// uSpeed, uFrequency, uWaveAmplitude (texture-coordinate units).
class WiggleShader : public engine::GraphicsShader {
public:
    WiggleShader();

    static const std::string& fragmentSource();
};
