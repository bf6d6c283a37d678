/*
 * Evaluates digital actions once per input update and keeps the answers until the next one. Each
 * ActionDigital enters a shared list when constructed and leaves it when destroyed; evaluateAll()
 * walks that list, asks the inputs, and then runs the callbacks. Inputs read the global keyboard
 * or gamepad manager at that moment, so the devices must be stepped before evaluateAll() for the
 * answers to belong to the current update.
 */
#include "engine/input/action.hpp"

#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"

#include <algorithm>

namespace engine {
namespace {

// Every live action, so the input update can evaluate them all. Never destroyed, as actions
// held in statics may outlive any other static.
std::vector<ActionDigital*>& liveActions() {
    static auto* actions = new std::vector<ActionDigital*>();
    return *actions;
}

// Compares addresses only and never follows the pointer, so it may be asked about an action that
// is already destroyed.
bool isLive(const ActionDigital* action) {
    const auto& live = liveActions();
    return std::find(live.begin(), live.end(), action) != live.end();
}

template <typename Device> bool inTrigger(const Device& device, int id, Trigger trigger) {
    switch (trigger) {
    case Trigger::PRESSED:
        return device.pressed(id);
    case Trigger::JUST_PRESSED:
        return device.justPressed(id);
    case Trigger::JUST_RELEASED:
        return device.justReleased(id);
    case Trigger::RELEASED:
        return !device.pressed(id);
    }
    return false;
}

} // namespace

bool KeyboardInput::check() const {
    return keyCode() != -1 && inTrigger(G::keys(), keyCode(), trigger());
}

bool GamepadInput::check() const {
    if (buttonId() == -1) {
        return false;
    }
    auto& pads = G::gamepads();
    if (gamepadId() == ALL) {
        // With ALL, RELEASED holds as soon as one connected gamepad has the button up, even while
        // another holds it down; with no gamepad connected nothing triggers.
        auto active = pads.getActiveGamepads();
        return std::any_of(active.begin(), active.end(), [this](const auto& pad) {
            return inTrigger(*pad, buttonId(), trigger());
        });
    }
    auto pad = pads.getByID(gamepadId());
    return pad && inTrigger(*pad, buttonId(), trigger());
}

ActionDigital::ActionDigital(std::string name, Callback callback)
    : name_(std::move(name)), callback_(std::move(callback)) {
    liveActions().push_back(this);
}

ActionDigital::~ActionDigital() {
    auto& live = liveActions();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<ActionInput> ActionDigital::add(std::shared_ptr<ActionInput> input) {
    if (input) {
        inputs_.push_back(input);
    }
    return input;
}

bool ActionDigital::remove(const std::shared_ptr<ActionInput>& input) {
    auto it = std::find(inputs_.begin(), inputs_.end(), input);
    if (it == inputs_.end()) {
        return false;
    }
    inputs_.erase(it);
    return true;
}

void ActionDigital::evaluateAll() {
    // Answers first, callbacks after: a callback may add, remove or destroy actions.
    auto snapshot = liveActions();
    for (ActionDigital* action : snapshot) {
        action->triggered_ = std::any_of(action->inputs_.begin(), action->inputs_.end(),
                                         [](const auto& input) { return input->check(); });
    }
    for (ActionDigital* action : snapshot) {
        // The isLive() test has to come first, as an earlier callback may have destroyed this
        // action and left its pointer dangling in the snapshot.
        if (isLive(action) && action->triggered_ && action->callback_) {
            action->callback_(*action);
        }
    }
}

void ActionDigital::resetAll() {
    for (ActionDigital* action : liveActions()) {
        action->triggered_ = false;
    }
}

bool ActionSet::add(std::shared_ptr<ActionDigital> action) {
    // Duplicates are found by object, not by name: two actions with equal names can both be in the
    // set.
    if (!action || std::find(digitalActions_.begin(), digitalActions_.end(), action) !=
                       digitalActions_.end()) {
        return false;
    }
    digitalActions_.push_back(std::move(action));
    return true;
}

} // namespace engine
