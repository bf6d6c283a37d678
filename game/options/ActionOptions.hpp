#pragma once

#include "game/options/Option.hpp"

#include <memory>
#include <string>

class Controls;

// Opens the key binding menu over the running options menu. It has no description.
class DFJKOption : public Option {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls);

    // The player's action set the menu was built with.
    std::shared_ptr<Controls> controls;

    bool press() override;
    std::string updateDisplay() final { return "Key Bindings"; }
};

// Leaves the options menu for the gameplay layout customizer.
class CustomizeGameplay : public Option {
public:
    explicit CustomizeGameplay(std::string description);

    bool press() override;
    std::string updateDisplay() final { return "Customize Gameplay"; }
};
