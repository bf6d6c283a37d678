#pragma once

#include "game/options/Option.hpp"

#include <string>

// The two labels of a toggle: shown while its key is true and while it is false.
struct ToggleLabel {
    std::string whenTrue;
    std::string whenFalse;

    // "Reset Button on" / "Reset Button off".
    static ToggleLabel words(const std::string& prefix, const std::string& on = "on",
                             const std::string& off = "off") {
        return {prefix + on, prefix + off};
    }
    static ToggleLabel texts(std::string whenTrue, std::string whenFalse) {
        return {std::move(whenTrue), std::move(whenFalse)};
    }
};

// An entry that flips one Bool key of the save data. A missing or null key reads as false, so
// the first press of a never-set toggle writes true.
class ToggleOption : public Option {
public:
    ToggleOption(std::string description, std::string key, ToggleLabel label);

    const std::string& key() const { return key_; }

    bool press() override;
    std::string updateDisplay() final;

protected:
    // Runs after the new value is written, before the label is refreshed.
    virtual void afterToggle(bool /*value*/) {}

private:
    std::string key_;
    ToggleLabel label_;
};
