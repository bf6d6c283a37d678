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

double WiggleEffect::set_waveSpeed(double value) {
    waveSpeed_ = value;
    shader->data().param("uSpeed").value = {value};
    return value;
}

double WiggleEffect::set_waveFrequency(double value) {
    waveFrequency_ = value;
    shader->data().param("uFrequency").value = {value};
    return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
    waveAmplitude_ = value;
    shader->data().param("uWaveAmplitude").value = {value};
    return value;
}

void WiggleEffect::update(double amount) {
    auto& time = shader->data().param("uTime").value;
    if (time.empty()) {
        time.push_back(amount);
    } else {
        time[0] += amount;
    }
}
