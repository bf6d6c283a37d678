/*
 * Drives digital actions with scripted SDL events and checks what they answer frame by frame.
 * Events go in first, the frame's input update then settles the answers, and check() only reads
 * them until the next update. Several tests rely on state carried from one frame to the next, so
 * the order of the frames matters. Some cases pin where gamepads differ from keys, such as a
 * gamepad that is not connected.
 */
#include "input_fixture.hpp"

#include "engine/input/action.hpp"
#include "engine/input/gamepad_button.hpp"
#include "engine/input/keys.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ActionDigital;
using engine::ActionSet;
using engine::GamepadButton;
using engine::GamepadInput;
using engine::InputDevice;
using engine::Key;
using engine::KeyboardInput;
using engine::Trigger;
namespace scripted = engine::scripted;

class ActionTest : public InputTest {
protected:
    // One action per trigger, all listening to the same input.
    struct Actions {
        ActionDigital pressed{"pressed"}, justPressed{"just-pressed"},
            justReleased{"just-released"}, released{"released"};
        // The trigger is appended after the caller's arguments, so an input type works here only
        // if its constructor takes the trigger last.
        template <typename Input, typename... Args> void bind(Args... args) {
            pressed.add(std::make_shared<Input>(args..., Trigger::PRESSED));
            justPressed.add(std::make_shared<Input>(args..., Trigger::JUST_PRESSED));
            justReleased.add(std::make_shared<Input>(args..., Trigger::JUST_RELEASED));
            released.add(std::make_shared<Input>(args..., Trigger::RELEASED));
        }
        // "1100": pressed, just pressed, not just released, not released.
        std::string answers() const {
            std::string out;
            for (const ActionDigital* a : {&pressed, &justPressed, &justReleased, &released}) {
                out += a->check() ? '1' : '0';
            }
            return out;
        }
    };
};

// Button A of one gamepad, built like a keyboard input: the trigger comes last.
struct PadA : GamepadInput {
    // GamepadInput takes the trigger before the gamepad number; swapping the two lets bind() build
    // it.
    PadA(int gamepadId, Trigger trigger) : GamepadInput(GamepadButton::A, trigger, gamepadId) {}
};

TEST_F(ActionTest, TriggerStatesOverAScriptedSequence) {
    frame({scripted::gamepadAdded(0)});
    Actions key, pad;
    key.bind<KeyboardInput>(Key::W);
    pad.bind<PadA>(0);
    // Two inputs on one action: it is true while at least one of them is.
    ActionDigital either("either");
    either.add(std::make_shared<KeyboardInput>(Key::W, Trigger::PRESSED));
    either.add(std::make_shared<GamepadInput>(GamepadButton::A, Trigger::PRESSED, 0));

    const auto keyDown = scripted::keyDown(Key::W);
    const auto keyUp = scripted::keyUp(Key::W);
    const auto padDown = scripted::buttonDown(0, GamepadButton::A);
    const auto padUp = scripted::buttonUp(0, GamepadButton::A);
    struct Row {
        const char* what;
        std::vector<SDL_Event> events;
        const char* key; // pressed, just pressed, just released, released
        const char* pad;
        bool either;
    };
    // Each row is one frame and starts from the state the rows above left, so rows cannot be
    // reordered or removed alone. A press and release within one frame answer 1100 first and 0011
    // a frame later, so a quick tap is not lost. Once the gamepad is gone its four answers are all
    // 0, released included. The gamepad added as 5 then answers for number 0, the free slot.
    const Row rows[] = {
        {"nothing held", {}, "0001", "0001", false},
        {"key down", {keyDown}, "1100", "0001", true},
        {"key held", {}, "1000", "0001", true},
        {"button down while the key is held", {padDown}, "1000", "1100", true},
        {"key up, button still held", {keyUp}, "0011", "1000", true},
        {"button up", {padUp}, "0001", "0011", false},
        {"idle", {}, "0001", "0001", false},
        {"key tapped within a frame", {keyDown, keyUp}, "1100", "0001", true},
        {"... its release follows", {}, "0011", "0001", false},
        {"both pressed together", {keyDown, padDown}, "1100", "1100", true},
        {"OS repeat of the key", {scripted::keyDown(Key::W, true)}, "1000", "1000", true},
        {"both let go together", {keyUp, padUp}, "0011", "0011", false},
        {"button down", {padDown}, "0001", "1100", true},
        {"the gamepad leaves with its button down",
         {scripted::gamepadRemoved(0)},
         "0001",
         "0000",
         false},
        {"a new gamepad takes slot 0", {scripted::gamepadAdded(5)}, "0001", "0001", false},
    };
    for (const Row& r : rows) {
        for (const SDL_Event& e : r.events) {
            engine::Input::inject(e);
        }
        // The injected events take effect at this update, so the checks come after it.
        frame();
        EXPECT_EQ(key.answers(), r.key) << r.what;
        EXPECT_EQ(pad.answers(), r.pad) << r.what;
        EXPECT_EQ(either.check(), r.either) << r.what;
    }
}

TEST_F(ActionTest, EveryCheckOfAFrameGivesTheAnswerOfTheInputUpdate) {
    Actions a;
    a.bind<KeyboardInput>(Key::W);
    frame({scripted::keyDown(Key::W)});
    ASSERT_TRUE(a.justPressed.check());
    // The answers were fixed in the update, so dropping the inputs now does not undo them. Q is
    // not held, so the input added next would make released true if it were evaluated at once.
    a.justPressed.removeAll();
    a.released.add(std::make_shared<KeyboardInput>(Key::Q, Trigger::RELEASED));
    EXPECT_TRUE(a.justPressed.check()) << "inputs changed mid-frame count from the next update";
    EXPECT_FALSE(a.released.check());
    frame();
    EXPECT_FALSE(a.justPressed.check());
    EXPECT_TRUE(a.released.check());

    ActionDigital late("late");
    late.add(std::make_shared<KeyboardInput>(Key::W, Trigger::PRESSED));
    EXPECT_FALSE(late.check()) << "an action made after the update waits for the next one";
    // W is still held from the first frame, so the next update is enough to make the new action
    // true.
    frame();
    EXPECT_TRUE(late.check());
}

TEST_F(ActionTest, MissingGamepadsNoKeyAndAnyKey) {
    ActionDigital noInputs("none");
    ActionDigital missingPad("missing");
    ActionDigital noKey("no-key");
    ActionDigital anyKey("any-key");
    ActionDigital anyPad("any-pad");
    // With all four triggers added, a connected gamepad or a real key would satisfy at least one,
    // so a false answer means the input itself never counts.
    for (Trigger t :
         {Trigger::PRESSED, Trigger::JUST_PRESSED, Trigger::JUST_RELEASED, Trigger::RELEASED}) {
        missingPad.add(std::make_shared<GamepadInput>(GamepadButton::A, t, 1));
        noKey.add(std::make_shared<KeyboardInput>(Key::NONE, t));
        // Gamepad 0 is connected below, so the missing button code alone keeps this one false.
        noKey.add(std::make_shared<GamepadInput>(GamepadButton::NONE, t, 0));
    }
    anyKey.add(std::make_shared<KeyboardInput>(Key::ANY, Trigger::JUST_PRESSED));
    anyPad.add(
        std::make_shared<GamepadInput>(GamepadButton::ANY, Trigger::PRESSED, GamepadInput::ALL));

    frame({scripted::gamepadAdded(0), scripted::keyDown(SDL_SCANCODE_F13, SDLK_F13),
           scripted::buttonDown(0, GamepadButton::GUIDE)});
    EXPECT_FALSE(noInputs.check());
    EXPECT_FALSE(missingPad.check()) << "gamepad 1 is not connected, even RELEASED is false";
    EXPECT_FALSE(noKey.check()) << "code -1 never triggers, even RELEASED";
    EXPECT_TRUE(anyKey.check()) << "any key, one outside the table included";
    EXPECT_TRUE(anyPad.check());

    frame({scripted::gamepadAdded(1)});
    EXPECT_TRUE(missingPad.check()) << "gamepad 1 connected: its A reads released";
}

TEST_F(ActionTest, ResetReleasesActionsAndAHeldKeyStaysReleased) {
    Actions a;
    a.bind<KeyboardInput>(Key::W);
    frame({scripted::keyDown(Key::W)});
    ASSERT_TRUE(a.justPressed.check());
    // The hooks reset the keyboard as well as the actions, which is why W reads released a frame
    // later although no key-up has come.
    engine::runSwitchHooks(engine::SwitchPhase::Input);
    EXPECT_EQ(a.answers(), "0000") << "the rest of the frame sees no action";
    // An OS repeat is not a new press, so the held key stays released until it goes up and down
    // again.
    frame({scripted::keyDown(Key::W, true)});
    EXPECT_EQ(a.answers(), "0001");
    frame({scripted::keyUp(Key::W)});
    EXPECT_EQ(a.answers(), "0001") << "no release for a key that read released";
    frame({scripted::keyDown(Key::W)});
    EXPECT_EQ(a.answers(), "1100");
}

TEST_F(ActionTest, InputsAndSetsKeepTheirOrderAndIdentity) {
    auto up = std::make_shared<ActionDigital>("up");
    auto down = std::make_shared<ActionDigital>("down");
    ActionSet set("player0");
    EXPECT_TRUE(set.add(up));
    EXPECT_TRUE(set.add(down));
    // Adding a known action or null is refused with false and leaves the two entries as they were.
    EXPECT_FALSE(set.add(up));
    EXPECT_FALSE(set.add(nullptr));
    ASSERT_EQ(set.digitalActions().size(), 2u);
    EXPECT_EQ(set.digitalActions()[0]->name(), "up");
    EXPECT_EQ(set.name(), "player0");

    // add() returns the pointer the action stores, and removal goes by that pointer: the second,
    // equal keyboard input stays when the first is removed.
    auto key = up->add(std::make_shared<KeyboardInput>(Key::W, Trigger::PRESSED));
    auto pad = up->add(std::make_shared<GamepadInput>(GamepadButton::DPAD_UP, Trigger::PRESSED, 3));
    auto twin = up->add(std::make_shared<KeyboardInput>(Key::W, Trigger::PRESSED));
    EXPECT_EQ(key->device(), InputDevice::KEYBOARD);
    EXPECT_EQ(pad->device(), InputDevice::GAMEPAD);
    EXPECT_EQ(pad->deviceID(), 3);
    EXPECT_EQ(pad->inputID(), GamepadButton::DPAD_UP);
    EXPECT_EQ(pad->trigger(), Trigger::PRESSED);
    EXPECT_EQ(int(Trigger::JUST_RELEASED), -1);

    EXPECT_TRUE(up->remove(key));
    EXPECT_FALSE(up->remove(key));
    ASSERT_EQ(up->inputs().size(), 2u);
    EXPECT_EQ(up->inputs()[0], pad);
    EXPECT_EQ(up->inputs()[1], twin) << "an equal input is a different input";
}

TEST_F(ActionTest, CallbacksRunAtTheUpdateWhenTheActionIsTrue) {
    int calls = 0;
    // Held by a pointer so the callback can destroy it in the middle of the update, which must
    // then not touch it any more.
    std::unique_ptr<ActionDigital> other = std::make_unique<ActionDigital>("other");
    other->add(std::make_shared<KeyboardInput>(Key::X, Trigger::PRESSED));
    ActionDigital accept("accept", [&](ActionDigital& self) {
        EXPECT_EQ(self.name(), "accept");
        ++calls;
        other.reset(); // a callback may destroy another action
    });
    // JUST_PRESSED makes the callback run once: in the second frame X is held but no longer newly
    // pressed.
    accept.add(std::make_shared<KeyboardInput>(Key::X, Trigger::JUST_PRESSED));
    frame({scripted::keyDown(Key::X)});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, nullptr);
    frame();
    EXPECT_EQ(calls, 1);
}

} // namespace
