#pragma once

#include "game/options/Option.hpp"

#include <string>

// The accuracy mode: the Int key `accuracyMod` switches between 1 (by milliseconds, "Complex")
// and 0 (simple, "Accurate"). Any value other than 0, a missing one included, shows "Complex".
class AccuracyDOption : public Option {
public:
    explicit AccuracyDOption(std::string description);

    bool press() override;
    std::string updateDisplay() final;
};
