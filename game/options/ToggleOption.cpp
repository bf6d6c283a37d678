/*
 * Flips one saved Bool per press and keeps the matching label in display. The constructor already
 * reads the key, so the save must be ready before an entry is built.
 */
#include "game/options/ToggleOption.hpp"

#include "engine/save/save.hpp"

ToggleOption::ToggleOption(std::string description, std::string key, ToggleLabel label)
    : key_(std::move(key)), label_(std::move(label)) {
    this->description = std::move(description);
    // Calling this from the constructor works because updateDisplay is final and key_ and label_
    // are already set.
    display = updateDisplay();
}

bool ToggleOption::press() {
    engine::Value& data = engine::G::save().data();
    const bool value = !data.get(key_).toBool();
    data.set(key_, value);
    afterToggle(value);
    display = updateDisplay();
    return true;
}

std::string ToggleOption::updateDisplay() {
    return engine::G::save().data().get(key_).toBool() ? label_.whenTrue : label_.whenFalse;
}
