/*
 * Holds the fragment program that shifts each texture lookup by a sine of the coordinate plus
 * uTime * uSpeed, and hands it to the base shader on construction. The EFFECT_TYPE numbers in it
 * must follow the order of wiggleEffectTypeNames, since the mode arrives as a position in that
 * list. A number outside 0 to 4, such as -1, leaves the coordinate as it was.
 */
#include "game/actors/WiggleShader.hpp"

namespace {

// The texel is taken as stored: the sprite's alpha and tint do not apply under this shader.
const std::string kFragment = R"(#pragma header
uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt) {
    float x = 0.0;
    float y = 0.0;
    float phase = uTime * uSpeed;
    if (effectType == EFFECT_TYPE_DREAMY) {
        pt.x = pt.x + sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_WAVY) {
        pt.y = pt.y + sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL) {
        x = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL) {
        y = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_FLAG) {
        // Different cross factors on the two axes.
        y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
        x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
    }
    return vec2(pt.x + x, pt.y + y);
}

void main() {
    vec2 uv = sineWave(openfl_TextureCoordv);
    gl_FragColor = texture2D(bitmap, uv);
}
)";

} // namespace

// kFragment is filled during static initialisation, so a shader must not be built before that has
// run.
WiggleShader::WiggleShader() : engine::GraphicsShader(kFragment) {}

// Refers to the one shared string, which lives until the program ends.
const std::string& WiggleShader::fragmentSource() {
    return kFragment;
}
