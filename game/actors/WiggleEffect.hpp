#pragma once

#include "game/actors/WiggleEffectType.hpp"
#include "game/actors/WiggleShader.hpp"

#include <memory>
#include <optional>

// Keeps a wave's parameters and its shader's uniforms in step and advances its time. Put
// `shader` into the shader slot of any number of sprites; they then move together.
class WiggleEffect {
public:
    WiggleEffect();

    const std::shared_ptr<WiggleShader> shader;

    std::optional<WiggleEffectType> effectType() const { return effectType_; }
    double waveSpeed() const { return waveSpeed_; }
    double waveFrequency() const { return waveFrequency_; }
    double waveAmplitude() const { return waveAmplitude_; }

    // Each stores the value, passes it on to the shader and returns it.
    std::optional<WiggleEffectType> set_effectType(std::optional<WiggleEffectType> value);
    double set_waveSpeed(double value);
    double set_waveFrequency(double value);
    double set_waveAmplitude(double value);

    // Adds to the wave's time; the unit is the caller's (the time is only a phase).
    void update(double amount);

private:
    // Stores the value in the field and in the shader's uniform.
    double forward(double& field, const char* uniform, double value);

    // Field defaults only: the shader gets a value when a setter runs.
    std::optional<WiggleEffectType> effectType_ = WiggleEffectType::DREAMY;
    double waveSpeed_ = 0;
    double waveFrequency_ = 0;
    double waveAmplitude_ = 0;
};
