/*
 * Creates a player's actions and connects keys and buttons to them through tables. A control such
 * as UP finds its rule in bindingRules, and each action in that rule gets one input per key or
 * button, with the rule's trigger. The constructor creates the actions before it calls
 * loadKeyBinds, which removes old inputs and binds again. The binding methods only add inputs, so
 * rebinding needs a removal first.
 */
#include "game/shell/Controls.hpp"

#include "engine/input/gamepad_button.hpp"
#include "engine/input/keys.hpp"
#include "engine/save/save.hpp"
#include "game/shell/KeyBinds.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using engine::GamepadButton;
using engine::Key;
using engine::Trigger;

// Pairs an action's name with its member, so the constructor can create and register the actions
// in loops.
struct ActionField {
    const char* name;
    Controls::Action Controls::*field;
};

// Field order is the order of the set's actions.
const std::array<ActionField, 17> actionFields = {{
    {"up", &Controls::_up},
    {"left", &Controls::_left},
    {"right", &Controls::_right},
    {"down", &Controls::_down},
    {"up-press", &Controls::_upP},
    {"left-press", &Controls::_leftP},
    {"right-press", &Controls::_rightP},
    {"down-press", &Controls::_downP},
    {"up-release", &Controls::_upR},
    {"left-release", &Controls::_leftR},
    {"right-release", &Controls::_rightR},
    {"down-release", &Controls::_downR},
    {"accept", &Controls::_accept},
    {"back", &Controls::_back},
    {"pause", &Controls::_pause},
    {"reset", &Controls::_reset},
    {"cheat", &Controls::_cheat},
}};

// Indexed by Control.
const std::array<std::vector<Controls::Binding>, 9> bindingRules = {{
    {{&Controls::_up, Trigger::PRESSED},
     {&Controls::_upP, Trigger::JUST_PRESSED},
     {&Controls::_upR, Trigger::JUST_RELEASED}},
    {{&Controls::_left, Trigger::PRESSED},
     {&Controls::_leftP, Trigger::JUST_PRESSED},
     {&Controls::_leftR, Trigger::JUST_RELEASED}},
    {{&Controls::_right, Trigger::PRESSED},
     {&Controls::_rightP, Trigger::JUST_PRESSED},
     {&Controls::_rightR, Trigger::JUST_RELEASED}},
    {{&Controls::_down, Trigger::PRESSED},
     {&Controls::_downP, Trigger::JUST_PRESSED},
     {&Controls::_downR, Trigger::JUST_RELEASED}},
    {{&Controls::_reset, Trigger::JUST_PRESSED}},
    {{&Controls::_accept, Trigger::JUST_PRESSED}},
    {{&Controls::_back, Trigger::JUST_PRESSED}},
    {{&Controls::_pause, Trigger::JUST_PRESSED}},
    {{&Controls::_cheat, Trigger::JUST_PRESSED}},
}};

// A key of a keyboard row: the key named by a save key, or a fixed code.
struct KeySource {
    // When this is empty the fixed code is used; otherwise the code is ignored and the setting is
    // looked up on each loadKeyBinds.
    std::string_view saveKey;
    int code = Key::NONE;
};

// One key may serve several controls: ENTER is in the rows of ACCEPT and PAUSE, ESCAPE in those of
// BACK and PAUSE.
struct KeyRow {
    Control control;
    std::vector<KeySource> keys;
};

const std::vector<KeyRow> keyboardRows = {
    {Control::UP, {{"upBind"}, {{}, Key::UP}}},
    {Control::DOWN, {{"downBind"}, {{}, Key::DOWN}}},
    {Control::LEFT, {{"leftBind"}, {{}, Key::LEFT}}},
    {Control::RIGHT, {{"rightBind"}, {{}, Key::RIGHT}}},
    {Control::ACCEPT, {{{}, Key::Z}, {{}, Key::SPACE}, {{}, Key::ENTER}}},
    {Control::BACK, {{{}, Key::BACKSPACE}, {{}, Key::ESCAPE}}},
    {Control::PAUSE, {{{}, Key::ENTER}, {{}, Key::ESCAPE}}},
    {Control::RESET, {{"killBind"}}},
};

// Saved lane buttons of gamepad 0, read in this order.
const std::array<std::pair<Control, std::string_view>, 4> savedButtons = {{
    {Control::UP, "gpupBind"},
    {Control::LEFT, "gpleftBind"},
    {Control::DOWN, "gpdownBind"},
    {Control::RIGHT, "gprightBind"},
}};

// Used by addDefaultGamepad. Unlike the map loadKeyBinds builds for gamepad 0, it reads no
// settings and also binds RESET.
const Controls::ButtonMap defaultGamepad = {
    {Control::ACCEPT, {GamepadButton::A}},
    {Control::BACK, {GamepadButton::B}},
    {Control::UP, {GamepadButton::DPAD_UP, GamepadButton::LEFT_STICK_DIGITAL_UP}},
    {Control::DOWN, {GamepadButton::DPAD_DOWN, GamepadButton::LEFT_STICK_DIGITAL_DOWN}},
    {Control::LEFT, {GamepadButton::DPAD_LEFT, GamepadButton::LEFT_STICK_DIGITAL_LEFT}},
    {Control::RIGHT, {GamepadButton::DPAD_RIGHT, GamepadButton::LEFT_STICK_DIGITAL_RIGHT}},
    {Control::PAUSE, {GamepadButton::START}},
    {Control::RESET, {GamepadButton::Y}},
};

// Saved names are matched ignoring case; a value that is not text goes by its text form.
int savedKey(std::string_view saveKey) {
    return Key::fromString(engine::G::save().data().get(saveKey).toString());
}

int savedButton(std::string_view saveKey) {
    return GamepadButton::fromString(engine::G::save().data().get(saveKey).toString());
}

} // namespace

// The enum value is the index, with no range check, so a new Control needs an entry at the
// matching place in bindingRules.
const std::vector<Controls::Binding>& Controls::bindingRule(Control control) {
    return bindingRules[static_cast<size_t>(control)];
}

Controls::Controls(std::string name, KeyboardScheme /*scheme*/)
    : engine::ActionSet(std::move(name)) {
    // Every action must exist before loadKeyBinds runs, because binding dereferences these
    // members. The next loop adds them in table order.
    for (const ActionField& f : actionFields) {
        this->*f.field = std::make_shared<engine::ActionDigital>(f.name);
    }
    for (const ActionField& f : actionFields) {
        add(this->*f.field);
    }
    for (const Action& action : digitalActions()) {
        byName[action->name()] = action;
    }
    loadKeyBinds();
}

void Controls::loadKeyBinds() {
    // Old inputs come off first; otherwise each reload would add a second copy of the bindings.
    removeKeyboard();
    if (!gamepadsAdded.empty()) {
        // Without an argument this strips every gamepad, and only gamepad 0 is bound again below.
        removeGamepad();
    }
    // Has to run before savedKey and savedButton read the settings, so that absent ones already
    // have their defaults.
    KeyBinds::keyCheck();

    // The map is sorted by Control, so addGamepad binds in enum order, whatever the order of
    // filling here.
    ButtonMap buttons;
    for (const auto& [control, saveKey] : savedButtons) {
        buttons[control] = {savedButton(saveKey)};
    }
    buttons[Control::ACCEPT] = {GamepadButton::A};
    buttons[Control::BACK] = {GamepadButton::B};
    buttons[Control::PAUSE] = {GamepadButton::START};
    addGamepad(0, buttons);

    for (const KeyRow& row : keyboardRows) {
        std::vector<int> keys;
        for (const KeySource& key : row.keys) {
            keys.push_back(key.saveKey.empty() ? key.code : savedKey(key.saveKey));
        }
        bindKeys(row.control, keys);
    }
}

void Controls::setKeyboardScheme(KeyboardScheme /*scheme*/, bool /*reset*/) {
    loadKeyBinds();
}

void Controls::addGamepad(int id, const ButtonMap& buttonMap) {
    // An id already listed is taken out and appended again, so it moves to the end. Its existing
    // inputs stay bound.
    if (auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id);
        it != gamepadsAdded.end()) {
        gamepadsAdded.erase(it);
    }
    gamepadsAdded.push_back(id);
    for (const auto& [control, buttons] : buttonMap) {
        bindButtons(control, buttons, id);
    }
}

// Appends the id without looking for an earlier entry, so a repeated call lists it again.
void Controls::addDefaultGamepad(int id) {
    gamepadsAdded.push_back(id);
    for (const auto& [control, buttons] : defaultGamepad) {
        bindButtons(control, buttons, id);
    }
}

void Controls::removeGamepad(int deviceID) {
    removeInputs([deviceID](const engine::ActionInput& input) {
        return input.device() == engine::InputDevice::GAMEPAD &&
               (deviceID == -1 || input.deviceID() == deviceID);
    });
    if (auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), deviceID);
        it != gamepadsAdded.end()) {
        gamepadsAdded.erase(it);
    }
}

void Controls::removeKeyboard() {
    removeInputs([](const engine::ActionInput& input) {
        return input.device() == engine::InputDevice::KEYBOARD;
    });
}

// Two keys for UP make six inputs: each of the rule's three actions gets both keys, with that
// action's own trigger.
void Controls::bindKeys(Control control, const std::vector<int>& keys) {
    for (const Binding& binding : bindingRule(control)) {
        for (int key : keys) {
            (this->*binding.action)
                ->add(std::make_shared<engine::KeyboardInput>(key, binding.trigger));
        }
    }
}

// Spreads buttons as bindKeys spreads keys, but each input also carries the gamepad id that
// removeGamepad compares.
void Controls::bindButtons(Control control, const std::vector<int>& buttons, int gamepadId) {
    for (const Binding& binding : bindingRule(control)) {
        for (int button : buttons) {
            (this->*binding.action)
                ->add(std::make_shared<engine::GamepadInput>(button, binding.trigger, gamepadId));
        }
    }
}

template <typename Predicate> void Controls::removeInputs(Predicate takeOff) {
    for (const Action& action : digitalActions()) {
        // Copied, because removing changes the action's list.
        const auto inputs = action->inputs();
        // Goes from the last input to the first. The comparison uses the index before it is
        // decremented, so an empty list never enters the body.
        for (size_t i = inputs.size(); i-- > 0;) {
            if (takeOff(*inputs[i])) {
                action->remove(inputs[i]);
            }
        }
    }
}
