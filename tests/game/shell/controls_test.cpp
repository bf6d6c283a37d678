/*
 * Exercises the chain from saved bindings to answered actions. Controls builds named actions from
 * the save, each action holds key and gamepad inputs with a trigger, and scripted events fed
 * through frame() decide what check() returns. The helpers turn bindings and answers into short
 * strings, so a test can compare whole sets at once. Tests that change a setting must call
 * loadKeyBinds() before the new binding shows up in the actions.
 */
#include "shell_fixture.hpp"

#include "engine/input/gamepad_button.hpp"
#include "engine/input/keys.hpp"
#include "game/shell/Controls.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::GamepadButton;
using engine::Key;
namespace scripted = engine::scripted;

// "k87" for a key, "g0:11" for button 11 of gamepad 0, in the action's input order.
std::vector<std::string> describe(const Controls::Action& action) {
    // Order and repeats are kept on purpose: the tests below rely on both to see where an input
    // was added and whether a rebuild doubled it.
    std::vector<std::string> out;
    for (const auto& input : action->inputs()) {
        if (input->device() == engine::InputDevice::KEYBOARD) {
            out.push_back("k" + std::to_string(input->inputID()));
        } else {
            out.push_back("g" + std::to_string(input->deviceID()) + ":" +
                          std::to_string(input->inputID()));
        }
    }
    return out;
}

std::map<std::string, std::vector<std::string>> describeAll(const Controls& controls) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& action : controls.digitalActions()) {
        out[action->name()] = describe(action);
    }
    return out;
}

// Which of the listed actions answer true this frame, as a string of 0 and 1.
std::string answers(std::initializer_list<Controls::Action> actions) {
    // The digits follow the order of the list, so {_up, _upP, _upR} giving "110" means held, just
    // pressed and not released.
    std::string out;
    for (const auto& a : actions) {
        out += a->check() ? '1' : '0';
    }
    return out;
}

class ControlsTest : public ShellTest {};

TEST_F(ControlsTest, FreshSaveBindingsAndTriggerStates) {
    Controls controls("player0");
    EXPECT_EQ(controls.name(), "player0");
    using V = std::vector<std::string>;
    // A lane lists its saved gamepad button first, then the saved key, then the fixed arrow key.
    // Later tests take front() as the gamepad input because of this order.
    const std::map<std::string, V> lane = {
        {"up", {"g0:11", "k87", "k38"}},
        {"left", {"g0:13", "k65", "k37"}},
        {"right", {"g0:14", "k68", "k39"}},
        {"down", {"g0:12", "k83", "k40"}},
    };
    for (const auto& [name, inputs] : lane) {
        // One lane feeds three actions, for held, pressed and released. They must carry the same
        // inputs and differ in trigger alone.
        for (const char* suffix : {"", "-press", "-release"}) {
            EXPECT_EQ(describe(controls.byName.at(name + suffix)), inputs) << name << suffix;
        }
    }
    EXPECT_EQ(describe(controls._accept), (V{"g0:0", "k90", "k32", "k13"}));
    EXPECT_EQ(describe(controls._back), (V{"g0:1", "k8", "k27"}));
    EXPECT_EQ(describe(controls._pause), (V{"g0:7", "k13", "k27"}));
    EXPECT_EQ(describe(controls._reset), (V{"k82"}));
    EXPECT_TRUE(controls._cheat->inputs().empty());
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0}));

    // Each action's inputs carry the trigger of its binding rule.
    for (int c = 0; c <= static_cast<int>(Control::CHEAT); ++c) {
        for (const Controls::Binding& b : Controls::bindingRule(static_cast<Control>(c))) {
            for (const auto& input : (controls.*b.action)->inputs()) {
                EXPECT_EQ(input->trigger(), b.trigger) << (controls.*b.action)->name();
            }
        }
    }

    // Actions in field order, each under its name.
    const char* order[] = {
        "up",          "left",       "right",      "down",         "up-press",      "left-press",
        "right-press", "down-press", "up-release", "left-release", "right-release", "down-release",
        "accept",      "back",       "pause",      "reset",        "cheat"};
    ASSERT_EQ(controls.digitalActions().size(), std::size(order));
    // The list and the byName map must hand out the same action, not equal copies; otherwise
    // inputs bound through one would be missing from the other.
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(controls.digitalActions()[i]->name(), order[i]);
        EXPECT_EQ(controls.byName.at(order[i]), controls.digitalActions()[i]);
    }
    EXPECT_EQ(controls.byName.at("up-press"), controls._upP);
}

TEST_F(ControlsTest, ScriptedKeySequenceWithOsRepeats) {
    Controls c("player0");
    auto lane = [&] { return answers({c._up, c._upP, c._upR}); };

    // The press answer lasts a single frame while the held answer goes on, hence "110" now and
    // "100" after an empty frame.
    frame({scripted::keyDown(Key::W)});
    EXPECT_EQ(lane(), "110");
    frame();
    EXPECT_EQ(lane(), "100");
    // Repeats sent by the OS while the key is held never press it again.
    frame({scripted::keyDown(Key::W, true)});
    EXPECT_EQ(lane(), "100");
    frame({scripted::keyDown(Key::W, true), scripted::keyDown(Key::W, true)});
    EXPECT_EQ(lane(), "100");
    frame({scripted::keyUp(Key::W)});
    EXPECT_EQ(lane(), "001");
    frame();
    EXPECT_EQ(lane(), "000");

    // The arrow works beside the saved key; both held, releasing one keeps the action held.
    frame({scripted::keyDown(Key::UP), scripted::keyDown(Key::W)});
    EXPECT_EQ(lane(), "110");
    frame({scripted::keyUp(Key::UP)});
    // Held and released are both true here: W still holds the action while the arrow's release
    // fires. A release answer therefore does not mean that the lane is free.
    EXPECT_EQ(lane(), "101");
    frame({scripted::keyUp(Key::W)});
    EXPECT_EQ(lane(), "001");

    // Enter and escape each answer two actions in the same frame.
    auto menu = [&] { return answers({c._accept, c._back, c._pause}); };
    frame({scripted::keyDown(Key::ENTER)});
    EXPECT_EQ(menu(), "101");
    frame({scripted::keyUp(Key::ENTER), scripted::keyDown(Key::ESCAPE)});
    // Enter goes up in the same frame as escape goes down, so accept drops out while pause stays
    // true, now through the other key.
    EXPECT_EQ(menu(), "011");
    frame({scripted::keyUp(Key::ESCAPE), scripted::keyDown(Key::R)});
    EXPECT_EQ(answers({c._reset, c._cheat}), "10");
    frame({scripted::keyUp(Key::R)});
    // Every check within one frame gives the same answer.
    frame({scripted::keyDown(Key::SPACE)});
    EXPECT_TRUE(c._accept->check());
    EXPECT_TRUE(c._accept->check());
}

TEST_F(ControlsTest, ScriptedGamepadSequence) {
    frame({scripted::gamepadAdded(0)});
    Controls c("player0");
    frame({scripted::buttonDown(0, GamepadButton::DPAD_LEFT)});
    EXPECT_EQ(answers({c._left, c._leftP, c._leftR}), "110");
    frame({scripted::buttonUp(0, GamepadButton::DPAD_LEFT),
           scripted::buttonDown(0, GamepadButton::A)});
    EXPECT_EQ(answers({c._left, c._leftP, c._leftR, c._accept}), "0011");
    frame({scripted::buttonUp(0, GamepadButton::A), scripted::buttonDown(0, GamepadButton::START)});
    EXPECT_EQ(answers({c._accept, c._pause}), "01");
    // Saved bindings give reset no button, and the stick is not bound.
    frame({scripted::buttonUp(0, GamepadButton::START), scripted::buttonDown(0, GamepadButton::Y),
           scripted::buttonDown(0, GamepadButton::LEFT_STICK_DIGITAL_UP)});
    EXPECT_EQ(answers({c._reset, c._upP}), "00");
    // The buttons have to come up before the default mapping is added, so that pushing them again
    // below counts as a fresh press.
    frame({scripted::buttonUp(0, GamepadButton::Y),
           scripted::buttonUp(0, GamepadButton::LEFT_STICK_DIGITAL_UP)});

    // Adds to the saved bindings instead of replacing them. Reset gains Y and up gains the stick,
    // which is why the same two buttons that gave "00" now give "11" for those actions.
    c.addDefaultGamepad(0);
    frame({scripted::buttonDown(0, GamepadButton::Y),
           scripted::buttonDown(0, GamepadButton::LEFT_STICK_DIGITAL_UP)});
    EXPECT_EQ(answers({c._reset, c._upP, c._cheat}), "110");

    // A pad that goes away answers nothing, and start-up bindings survive it.
    frame({scripted::gamepadRemoved(0)});
    EXPECT_EQ(answers({c._up, c._reset}), "00");
}

struct RebindCase {
    const char* what;
    engine::Value upBind;
    std::vector<std::string> up;
};

TEST_F(ControlsTest, RebindsFromSavedNames) {
    // Names match whatever their case. A name that is unknown, empty or not text yields key code
    // -1, and "any" yields -2, so the slot is filled in each case. The arrow is appended even when
    // the saved key is the arrow itself, giving k38 twice.
    const RebindCase cases[] = {
        {"lower-case name", "w", {"k87", "k38"}},
        {"other key", "numpadeight", {"k104", "k38"}},
        {"unknown name", "NOTAKEY", {"k-1", "k38"}},
        {"empty text", "", {"k-1", "k38"}},
        {"not text", 5, {"k-1", "k38"}},
        {"the arrow itself", "UP", {"k38", "k38"}},
        {"any key", "any", {"k-2", "k38"}},
    };
    // One object serves all the cases, so a reload that failed to drop the previous case's key
    // would show up as an extra entry.
    Controls c("player0");
    for (const RebindCase& rc : cases) {
        save().set("upBind", rc.upBind);
        c.loadKeyBinds();
        std::vector<std::string> keys;
        for (const std::string& d : describe(c._up)) {
            // Leaves out the gamepad input, which upBind does not affect.
            if (d[0] == 'k') {
                keys.push_back(d);
            }
        }
        EXPECT_EQ(keys, rc.up) << rc.what;
        // A name that cannot be used must not be overwritten in the save by the reload.
        EXPECT_EQ(save().get("upBind"), rc.upBind) << rc.what << ": the saved value stays";
    }

    // The same key for two lanes presses both.
    save().set("upBind", "D");
    save().set("gpupBind", "x");
    save().set("gprightBind", "NOBUTTON");
    c.loadKeyBinds();
    frame({scripted::keyDown(Key::D)});
    EXPECT_EQ(answers({c._upP, c._rightP, c._leftP}), "110");
    // Gamepad names follow the same rules as keys: "x" resolves to button 2 in spite of its case,
    // and an unknown name becomes -1.
    EXPECT_EQ(describe(c._up).front(), "g0:2");
    EXPECT_EQ(describe(c._right).front(), "g0:-1");
}

TEST_F(ControlsTest, RebuildingNeverDuplicates) {
    Controls c("player0");
    // Snapshot of the bindings straight after construction. Each rebuild below must arrive at
    // exactly this set, which fails if old inputs are kept or new ones are appended to them.
    auto once = describeAll(c);
    c.loadKeyBinds();
    c.loadKeyBinds();
    EXPECT_EQ(describeAll(c), once);
    c.setKeyboardScheme(KeyboardScheme::Duo(true), false);
    EXPECT_EQ(describeAll(c), once);
    c.setKeyboardScheme(KeyboardScheme::Custom);
    EXPECT_EQ(describeAll(c), once);
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0}));

    // Extra gamepads and the default mapping are dropped by a rebuild as well.
    c.addDefaultGamepad(0);
    c.addDefaultGamepad(1);
    c.loadKeyBinds();
    EXPECT_EQ(describeAll(c), once);
    EXPECT_TRUE(c._cheat->inputs().empty());
}

TEST_F(ControlsTest, AddingAndRemovingGamepads) {
    Controls c("player0");
    c.addDefaultGamepad(0);
    // The id is recorded again although pad 0 is already listed, so gamepadsAdded may hold
    // duplicates.
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0, 0}));
    // The default mapping goes to the end and is not merged: button 11 appears twice, once from
    // the save and once from the defaults, followed by the stick's code 34.
    EXPECT_EQ(describe(c._up), (std::vector<std::string>{"g0:11", "k87", "k38", "g0:11", "g0:34"}));
    c.removeGamepad(0);
    // One call takes a single entry off the list but strips all of pad 0's inputs, saved and
    // default alike. An id left in gamepadsAdded is therefore no proof that the pad is still
    // bound.
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0}));
    for (const auto& action : c.digitalActions()) {
        for (const auto& input : action->inputs()) {
            EXPECT_EQ(input->device(), engine::InputDevice::KEYBOARD) << action->name();
        }
    }

    // A custom mapping adds inputs without recording the id, so the list stays at {0}. An empty
    // button list, as for CHEAT, is accepted and binds nothing.
    c.addGamepad(0, {{Control::UP, {GamepadButton::X}}, {Control::CHEAT, {}}});
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0}));
    c.addDefaultGamepad(1);
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0, 1}));
    // Binding the UP control also reaches the press action, and inputs stand in the order in which
    // they were added: keys, pad 0, then pad 1.
    EXPECT_EQ(describe(c._upP), (std::vector<std::string>{"k87", "k38", "g0:2", "g1:11", "g1:34"}));
    EXPECT_TRUE(c._cheat->inputs().empty());

    // Without an id the inputs of both pads go, while gamepadsAdded keeps its entries.
    c.removeGamepad();
    EXPECT_EQ(c.gamepadsAdded, (std::vector<int>{0, 1}));
    EXPECT_EQ(describe(c._upP), (std::vector<std::string>{"k87", "k38"}));

    // The pads' inputs are already gone, so dropping the keyboard must leave the actions with
    // nothing at all.
    c.removeKeyboard();
    for (const auto& action : c.digitalActions()) {
        EXPECT_TRUE(action->inputs().empty()) << action->name();
    }
}

} // namespace
