/*
 * Toggles the saved accuracy mode between two integers and rebuilds the label from the save, both
 * at construction and after a press.
 */
#include "game/options/AccuracyDOption.hpp"

#include "engine/save/save.hpp"

#include <cstdint>

namespace {

bool savedModeIs(double mode) {
    const engine::Value& saved = engine::G::save().data().get("accuracyMod");
    return saved.isNumber() && saved.toFloat() == mode;
}

} // namespace

AccuracyDOption::AccuracyDOption(std::string description) {
    this->description = std::move(description);
    display = updateDisplay();
}

bool AccuracyDOption::press() {
    // Only a stored 1 turns into 0; a 0, a missing key or another value becomes 1.
    engine::G::save().data().set("accuracyMod", int32_t(savedModeIs(1) ? 0 : 1));
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    return std::string("Accuracy Mode: ") + (savedModeIs(0) ? "Accurate" : "Complex");
}
