#pragma once

#include "game/options/Option.hpp"

#include <string>
#include <string_view>

// An entry that resets stored data on its second press: the first press only arms it and
// shows its confirm label. It stays armed until that second press or until the menu is
// replaced, whatever the selection does in between.
class TwoPressOption : public Option {
public:
    TwoPressOption(std::string description, std::string resetLabel, std::string confirmLabel);

    bool confirm = false;

    bool press() override;
    std::string updateDisplay() final { return confirm ? confirmLabel_ : resetLabel_; }

protected:
    virtual void performReset() = 0;

private:
    std::string resetLabel_;
    std::string confirmLabel_;
};

// Every song's best score to 0 and best combo to the empty text; the saved maps are cleared.
class ResetScoreOption : public TwoPressOption {
public:
    explicit ResetScoreOption(std::string description)
        : TwoPressOption(std::move(description), "Reset Score", "Confirm Score Reset") {}

protected:
    void performReset() override;
};

// Story progress back to the first week.
class LockWeeksOption : public TwoPressOption {
public:
    explicit LockWeeksOption(std::string description)
        : TwoPressOption(std::move(description), "Reset Story Progress", "Confirm Story Reset") {}

protected:
    void performReset() override;
};

// The settings keys cleared, then the start-up defaults applied again. Key bindings, trophies,
// scores and a few other keys are kept.
class ResetSettings : public TwoPressOption {
public:
    explicit ResetSettings(std::string description)
        : TwoPressOption(std::move(description), "Reset Settings", "Confirm Settings Reset") {}

    // The keys cleared, in the order they are cleared.
    static const std::string_view clearedKeys[34];

protected:
    void performReset() override;
};
