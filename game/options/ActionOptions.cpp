/*
 * Two menu entries with fixed labels whose press leads to another screen, one as a substate over
 * the running options menu, the other by switching state.
 */
#include "game/options/ActionOptions.hpp"

#include "engine/scene/g.hpp"
#include "engine/util/log.hpp"
#include "game/options/GameplayCustomizeState.hpp"
#include "game/options/KeyBindMenu.hpp"
#include "game/options/OptionsMenu.hpp"

DFJKOption::DFJKOption(std::shared_ptr<Controls> controls) : controls(std::move(controls)) {
    display = updateDisplay();
}

bool DFJKOption::press() {
    // The substate needs a live menu to sit on, so without one the press only logs a warning.
    if (!OptionsMenu::instance) {
        engine::logWarn("the key binding menu opens over the options menu, and none is running");
        return false;
    }
    OptionsMenu::instance->openSubState(std::make_shared<KeyBindMenu>());
    return false;
}

CustomizeGameplay::CustomizeGameplay(std::string description) {
    this->description = std::move(description);
    display = updateDisplay();
}

bool CustomizeGameplay::press() {
    engine::G::switchState(std::make_shared<GameplayCustomizeState>());
    return false;
}
