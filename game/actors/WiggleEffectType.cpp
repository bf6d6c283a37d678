/*
 * Turns an optional wave mode into its listed name and, by looking that name up in the list, into
 * the number the shader compares with effectType.
 */
#include "game/actors/WiggleEffectType.hpp"

#include <algorithm>

std::string_view wiggleEffectTypeName(std::optional<WiggleEffectType> type) {
    if (!type) {
        return "null";
    }
    // A value cast from outside the enum also reads as "null", so its code is -1.
    auto index = static_cast<size_t>(*type);
    return index < wiggleEffectTypeNames.size() ? wiggleEffectTypeNames[index] : "null";
}

int wiggleEffectTypeCode(std::optional<WiggleEffectType> type) {
    std::string_view name = wiggleEffectTypeName(type);
    auto it = std::find(wiggleEffectTypeNames.begin(), wiggleEffectTypeNames.end(), name);
    return it == wiggleEffectTypeNames.end() ? -1 : int(it - wiggleEffectTypeNames.begin());
}
