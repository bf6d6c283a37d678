#pragma once

#include "engine/input/action.hpp"
#include "game/shell/Control.hpp"
#include "game/shell/KeyboardScheme.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A player's action set: seventeen digital actions bound to keyboard keys and gamepad buttons.
// The lane keys, the reset key and gamepad 0's lane buttons come from the save data; accept,
// back and pause are fixed. Screens poll the actions with check().
class Controls : public engine::ActionSet {
public:
    using Action = std::shared_ptr<engine::ActionDigital>;
    // Visited in the order of the Control indexes.
    using ButtonMap = std::map<Control, std::vector<int>>;

    // One action of a control's binding rule and the state its inputs trigger on.
    struct Binding {
        Action Controls::*action;
        engine::Trigger trigger;
    };
    // The actions a control's inputs go to, in the order they receive them.
    static const std::vector<Binding>& bindingRule(Control control);

    // Builds the set and binds it from the save data; the scheme is not used.
    explicit Controls(std::string name, KeyboardScheme scheme = KeyboardScheme::None);
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    Action _up, _left, _right, _down;
    Action _upP, _leftP, _rightP, _downP;
    Action _upR, _leftR, _rightR, _downR;
    Action _accept, _back, _pause, _reset, _cheat;

    // Every action under its action name ("up-press" gives _upP).
    std::map<std::string, Action> byName;
    // Gamepad ids that received bindings, in order; an id may appear twice.
    std::vector<int> gamepadsAdded;

    // Rebuilds every keyboard binding and gamepad 0's bindings from the save data, giving absent
    // binding keys their defaults first. Writes nothing else and never flushes.
    void loadKeyBinds();
    // The same as loadKeyBinds; both arguments are ignored.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);

    void addGamepad(int id, const ButtonMap& buttonMap);
    // The default mapping: A, B, d-pad and left stick, START and Y.
    void addDefaultGamepad(int id);
    // Takes off the inputs of one gamepad, or of every gamepad for -1.
    void removeGamepad(int deviceID = -1);
    void removeKeyboard();

private:
    void bindKeys(Control control, const std::vector<int>& keys);
    void bindButtons(Control control, const std::vector<int>& buttons, int gamepadId);
    template <typename Predicate> void removeInputs(Predicate takeOff);
};
