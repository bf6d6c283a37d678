/*
 * Keeps the wave settings and copies each change into the shader's parameters.
 */
#include "game/actors/WiggleEffect.hpp"

WiggleEffect::WiggleEffect() : shader(std::make_shared<WiggleShader>()) {
    shader->data().param("uTime").value = {0.0};
}

std::optional<WiggleEffectType>
WiggleEffect::set_effectType(std::optional<WiggleEffectType> value) {
    effectType_ = value;
    shader->data().intParam("effectType").value = {wiggleEffectTypeCode(value)};
    return value;
}

double WiggleEffect::forward(double& field, const char* uniform, double value) {
    // Field and uniform are written together, so the stored value matches what the shader gets.
    field = value;
    shader->data().param(uniform).value = {value};
    return value;
}

double WiggleEffect::set_waveSpeed(double value) {
    return forward(waveSpeed_, "uSpeed", value);
}

double WiggleEffect::set_waveFrequency(double value) {
    return forward(waveFrequency_, "uFrequency", value);
}

double WiggleEffect::set_waveAmplitude(double value) {
    return forward(waveAmplitude_, "uWaveAmplitude", value);
}

void WiggleEffect::update(double amount) {
    auto& time = shader->data().param("uTime").value;
    // Time accumulates: two updates of 0.5 take uTime from 0 to 1. An empty value list starts at
    // the given amount instead.
    if (time.empty()) {
        time.push_back(amount);
    } else {
        time[0] += amount;
    }
}
