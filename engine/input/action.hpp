#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class InputDevice { KEYBOARD, GAMEPAD };

// The state an action input answers to, numbered as the platform numbers them.
enum class Trigger : int { PRESSED = 1, JUST_PRESSED = 2, JUST_RELEASED = -1, RELEASED = 0 };

// One key or button an action listens to, with the state that triggers it. Code -1 never
// triggers; -2 stands for any key or button.
class ActionInput {
public:
    virtual ~ActionInput() = default;

    InputDevice device() const { return device_; }
    // The gamepad id of a gamepad input, -1 for the keyboard.
    int deviceID() const { return deviceID_; }
    int inputID() const { return inputID_; }
    Trigger trigger() const { return trigger_; }

    // Whether the key or button is in the trigger state in the current update.
    virtual bool check() const = 0;

protected:
    ActionInput(InputDevice device, int deviceID, int inputID, Trigger trigger)
        : device_(device), deviceID_(deviceID), inputID_(inputID), trigger_(trigger) {}

private:
    InputDevice device_;
    int deviceID_;
    int inputID_;
    Trigger trigger_;
};

class KeyboardInput : public ActionInput {
public:
    KeyboardInput(int keyCode, Trigger trigger)
        : ActionInput(InputDevice::KEYBOARD, -1, keyCode, trigger) {}
    int keyCode() const { return inputID(); }
    bool check() const override;
};

// Listens to one gamepad slot; -1 listens to every connected gamepad. A gamepad that is not
// connected answers false whatever the trigger.
class GamepadInput : public ActionInput {
public:
    static constexpr int ALL = -1;

    GamepadInput(int buttonId, Trigger trigger, int gamepadId)
        : ActionInput(InputDevice::GAMEPAD, gamepadId, buttonId, trigger) {}
    int buttonId() const { return inputID(); }
    int gamepadId() const { return deviceID(); }
    bool check() const override;
};

// A named digital action: true in an update when any of its inputs is in its trigger state.
// It is evaluated once per update, so every check() of one frame gives the same answer; the
// callback runs at that evaluation when the answer is true. Main thread only.
class ActionDigital {
public:
    using Callback = std::function<void(ActionDigital&)>;

    explicit ActionDigital(std::string name, Callback callback = nullptr);
    ~ActionDigital();
    ActionDigital(const ActionDigital&) = delete;
    ActionDigital& operator=(const ActionDigital&) = delete;

    const std::string& name() const { return name_; }
    bool check() const { return triggered_; }

    // Appends the input (null is ignored) and returns it.
    std::shared_ptr<ActionInput> add(std::shared_ptr<ActionInput> input);
    // Takes the input off (the first occurrence of that object); false when it is not there.
    bool remove(const std::shared_ptr<ActionInput>& input);
    void removeAll() { inputs_.clear(); }
    const std::vector<std::shared_ptr<ActionInput>>& inputs() const { return inputs_; }

    // Called by the input update for every action alive.
    static void evaluateAll();
    static void resetAll();

private:
    std::string name_;
    Callback callback_;
    std::vector<std::shared_ptr<ActionInput>> inputs_;
    bool triggered_ = false;
};

// An ordered, named list of digital actions.
class ActionSet {
public:
    explicit ActionSet(std::string name) : name_(std::move(name)) {}
    virtual ~ActionSet() = default;

    const std::string& name() const { return name_; }
    // Null or an action already in the set is ignored (false).
    bool add(std::shared_ptr<ActionDigital> action);
    const std::vector<std::shared_ptr<ActionDigital>>& digitalActions() const {
        return digitalActions_;
    }

private:
    std::string name_;
    std::vector<std::shared_ptr<ActionDigital>> digitalActions_;
};

} // namespace engine
