/*
 * Plays scripted SDL controller events through the shared fixture and checks how the gamepad
 * manager hands out slots, picks the last active pad, reports button edges and turns analog axes
 * into buttons. Tests connect devices in one frame, fetch a pad by slot id, then send further
 * frames and read the state after each. The manager is a global reached through gamepads(), so the
 * tests lean on the fixture's set-up and tear-down to begin with no pads connected.
 */
#include "input_fixture.hpp"

#include "engine/input/gamepad_manager.hpp"

#include <vector>

namespace {

using engine::GamepadButton;
using engine::G::gamepads;
namespace scripted = engine::scripted;

class GamepadTest : public InputTest {};

TEST_F(GamepadTest, SlotsAreTakenLowestFirstAndFreedAtDisconnection) {
    EXPECT_EQ(gamepads().numActiveGamepads(), 0);
    EXPECT_EQ(gamepads().getByID(0), nullptr);
    EXPECT_EQ(gamepads().getActiveGamepad(0), nullptr);
    EXPECT_EQ(gamepads().lastActive(), nullptr);

    // Devices 10 and 11 land in slots 0 and 1: getByID takes the slot number, not the device
    // number carried by the event.
    frame({scripted::gamepadAdded(10), scripted::gamepadAdded(11)});
    ASSERT_EQ(gamepads().numActiveGamepads(), 2);
    auto first = gamepads().getByID(0);
    auto second = gamepads().getByID(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id(), 0);
    EXPECT_EQ(second->id(), 1);
    EXPECT_EQ(gamepads().lastActive(), first) << "the first connected while none was active";

    // Once slot 0 is empty the two lookups part ways: ids do not shift, so getByID(0) is null,
    // while getActiveGamepad(0) skips the gap and gives the pad with id 1. The removed pad was
    // also the last active one, so that role moves to the pad still connected.
    frame({scripted::gamepadRemoved(10)});
    EXPECT_EQ(gamepads().numActiveGamepads(), 1);
    EXPECT_EQ(gamepads().getByID(0), nullptr);
    EXPECT_EQ(gamepads().getActiveGamepad(0), second) << "positions count connected gamepads";
    EXPECT_EQ(gamepads().getActiveGamepad(1), nullptr);
    EXPECT_EQ(gamepads().lastActive(), second);
    EXPECT_FALSE(first->connected());

    // The lowest free slot is 0, so the newcomer comes before the older pad in the active order.
    // It is a new object, so a handle kept from before the removal does not come back to life.
    frame({scripted::gamepadAdded(12)});
    auto third = gamepads().getByID(0);
    ASSERT_TRUE(third);
    EXPECT_NE(third, first);
    EXPECT_EQ(gamepads().getActiveGamepad(0), third);
    EXPECT_EQ(gamepads().getActiveGamepad(1), second);
    EXPECT_EQ(gamepads().getByID(2), nullptr);
    EXPECT_EQ(gamepads().getByID(-1), nullptr);

    frame({scripted::gamepadAdded(12)});
    EXPECT_EQ(gamepads().numActiveGamepads(), 2) << "a second announcement is not a new gamepad";
}

TEST_F(GamepadTest, LastActiveIsTheGamepadThatPressedSomethingLast) {
    frame({scripted::gamepadAdded(0), scripted::gamepadAdded(1)});
    auto a = gamepads().getByID(0);
    auto b = gamepads().getByID(1);
    frame({scripted::buttonDown(1, GamepadButton::A)});
    EXPECT_EQ(gamepads().lastActive(), b);
    // Neither event may move the role to pad 0: the release belongs to pad 1, and 0.2 is short of
    // the half-way point at which a stick direction becomes a press.
    frame({scripted::buttonUp(1, GamepadButton::A),
           scripted::axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.2)});
    EXPECT_EQ(gamepads().lastActive(), b) << "a release and a small stick move are not presses";
    frame({scripted::buttonDown(0, GamepadButton::RIGHT_TRIGGER)});
    EXPECT_EQ(gamepads().lastActive(), a);
    frame({scripted::gamepadRemoved(0)});
    EXPECT_EQ(gamepads().lastActive(), b);
    frame({scripted::gamepadRemoved(1)});
    EXPECT_EQ(gamepads().lastActive(), nullptr);
}

TEST_F(GamepadTest, ButtonsFollowTheKeyboardEdgeRules) {
    frame({scripted::gamepadAdded(0)});
    auto pad = gamepads().getByID(0);
    // Both presses land in the same update and so tie; the lowest id wins, B (1) over START (7),
    // although START was sent first.
    frame(
        {scripted::buttonDown(0, GamepadButton::START), scripted::buttonDown(0, GamepadButton::B)});
    EXPECT_TRUE(pad->justPressed(GamepadButton::START));
    EXPECT_TRUE(pad->justPressed(GamepadButton::ANY));
    EXPECT_EQ(pad->firstJustPressedID(), GamepadButton::B);
    frame({scripted::buttonUp(0, GamepadButton::B)});
    EXPECT_TRUE(pad->pressed(GamepadButton::START));
    EXPECT_FALSE(pad->justPressed(GamepadButton::START));
    EXPECT_TRUE(pad->justReleased(GamepadButton::B));
    EXPECT_EQ(pad->firstJustPressedID(), -1);
    // A button shows one change per update: the press is reported now and the release waits for
    // the next frame, which brings no events of its own. Without that, a tap shorter than a frame
    // would be lost.
    frame({scripted::buttonDown(0, GamepadButton::DPAD_UP),
           scripted::buttonUp(0, GamepadButton::DPAD_UP)});
    EXPECT_TRUE(pad->justPressed(GamepadButton::DPAD_UP));
    frame();
    EXPECT_TRUE(pad->justReleased(GamepadButton::DPAD_UP));

    engine::Input::reset();
    EXPECT_FALSE(pad->pressed(GamepadButton::START));
    frame({scripted::buttonUp(0, GamepadButton::START)});
    EXPECT_FALSE(pad->justReleased(GamepadButton::START)) << "held through the reset";
    // Ids that cannot be pressed read false: NONE, two ids that do have names, and 99, which lies
    // past the highest named id, 41.
    for (int id :
         {GamepadButton::NONE, GamepadButton::LEFT_ANALOG_STICK, GamepadButton::DPAD, 99}) {
        EXPECT_FALSE(pad->pressed(id)) << id;
    }
}

TEST_F(GamepadTest, TriggersAndStickDirectionsPressPastHalfAndReleaseBelowFourTenths) {
    frame({scripted::gamepadAdded(0)});
    auto pad = gamepads().getByID(0);
    // Axis values sent in one frame and the states expected after it. A negative stickY is up, as
    // SDL reports it.
    struct Step {
        double trigger, stickY;
        bool triggerPressed, upPressed, downPressed;
    };
    // The steps share one pad and each starts from the state the last one left, so their order
    // matters: 0.45 reads pressed after 0.51 but released after 0.39.
    const Step steps[] = {
        {0.0, 0.0, false, false, false},
        {0.49, -0.49, false, false, false},
        {0.51, -0.6, true, true, false},
        {0.45, -0.45, true, true, false}, // between the thresholds: still held
        {0.39, -0.39, false, false, false},
        {0.45, 0.45, false, false, false}, // between the thresholds: still released
        {1.0, 1.0, true, false, true},
        {0.0, -1.0, false, true, false}, // straight across: down released, up pressed
    };
    for (const Step& s : steps) {
        frame({scripted::axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, s.trigger),
               scripted::axis(0, SDL_CONTROLLER_AXIS_LEFTY, s.stickY)});
        // One trigger axis drives two button ids together, and the right-hand trigger and stick
        // must stay untouched throughout.
        EXPECT_EQ(pad->pressed(GamepadButton::LEFT_TRIGGER), s.triggerPressed) << s.trigger;
        EXPECT_EQ(pad->pressed(GamepadButton::LEFT_TRIGGER_BUTTON), s.triggerPressed) << s.trigger;
        EXPECT_FALSE(pad->pressed(GamepadButton::RIGHT_TRIGGER));
        EXPECT_EQ(pad->pressed(GamepadButton::LEFT_STICK_DIGITAL_UP), s.upPressed) << s.stickY;
        EXPECT_EQ(pad->pressed(GamepadButton::LEFT_STICK_DIGITAL_DOWN), s.downPressed) << s.stickY;
        EXPECT_FALSE(pad->pressed(GamepadButton::RIGHT_STICK_DIGITAL_UP));
        // SDL carries an axis as a 16-bit integer, so a value such as 0.39 may come back off by
        // about 1/32767, or 0.00003; the tolerance leaves room for that.
        EXPECT_NEAR(pad->axis(SDL_CONTROLLER_AXIS_LEFTY), s.stickY, 1e-4);
    }
}

TEST_F(GamepadTest, AGamepadKeptAfterDisconnectionReadsReleased) {
    frame({scripted::gamepadAdded(0), scripted::buttonDown(0, GamepadButton::A)});
    auto pad = gamepads().getByID(0);
    ASSERT_TRUE(pad->pressed(GamepadButton::A));
    // The press of X follows the removal of its own device in the same frame and must find no pad.
    // A reads released through the kept handle although no release event was sent.
    frame({scripted::gamepadRemoved(0), scripted::buttonDown(0, GamepadButton::X)});
    EXPECT_FALSE(pad->connected());
    EXPECT_FALSE(pad->pressed(GamepadButton::A));
    EXPECT_FALSE(pad->pressed(GamepadButton::X));
    EXPECT_EQ(pad->axis(SDL_CONTROLLER_AXIS_LEFTX), 0.0);
}

TEST_F(GamepadTest, WithoutAnyDeviceTheSystemPathFindsNone) {
    // The real subsystem, started lazily; CI machines have no controller, so only the
    // consistency of the answers is checked.
    gamepads().setSystemDevices(true);
    const int count = gamepads().numActiveGamepads();
    EXPECT_EQ(int(gamepads().getActiveGamepads().size()), count);
    frame();
    EXPECT_EQ(gamepads().numActiveGamepads(), count);
    // Switching system devices off drops whatever pads they supplied, so the count is 0 even on a
    // machine where a real controller was found.
    gamepads().setSystemDevices(false);
    EXPECT_EQ(gamepads().numActiveGamepads(), 0);
}

} // namespace
