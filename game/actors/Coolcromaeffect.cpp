/*
 * Samples the bitmap four times per pixel and takes red, green and blue from three separately
 * shifted reads, so a positive offset moves that channel's picture to the right; alpha comes from
 * the unshifted read.
 */
#include "game/actors/Coolcromaeffect.hpp"

namespace {

const std::string kFragment = R"(#pragma header
uniform float rOffset;
uniform float gOffset;
uniform float bOffset;

void main() {
    vec2 uv = openfl_TextureCoordv;
    vec4 col1 = texture2D(bitmap, vec2(uv.x - rOffset, uv.y));
    vec4 col2 = texture2D(bitmap, vec2(uv.x - gOffset, uv.y));
    vec4 col3 = texture2D(bitmap, vec2(uv.x - bOffset, uv.y));
    vec4 toUse = texture2D(bitmap, uv);
    toUse.r = col1.r;
    toUse.g = col2.g;
    toUse.b = col3.b;
    gl_FragColor = toUse;
}
)";

} // namespace

Coolcromaeffect::Coolcromaeffect() : engine::GraphicsShader(kFragment) {}

const std::string& Coolcromaeffect::fragmentSource() {
    return kFragment;
}
