#pragma once

#include <array>
#include <optional>
#include <string_view>

// The five ways the wave shader bends a sprite; the shader receives the value's position in
// the list of names.
enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

// Bare value names in declaration order.
inline constexpr std::array<std::string_view, 5> wiggleEffectTypeNames = {
    "DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL", "FLAG"};

// "null" for no mode.
std::string_view wiggleEffectTypeName(std::optional<WiggleEffectType> type);
// Position of the name in the list; -1 for no mode, which the shader draws undistorted.
int wiggleEffectTypeCode(std::optional<WiggleEffectType> type);
