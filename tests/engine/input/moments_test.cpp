// Every key and button change carries the moment it was received, beside the per-frame edges,
// which stay as they were.
#include "input_fixture.hpp"

#include "engine/input/gamepad_button.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/keys.hpp"
#include "engine/util/clock.hpp"

#include <utility>
#include <vector>

namespace {

using engine::GamepadButton;
using engine::Key;
namespace scripted = engine::scripted;

class MomentsTest : public InputTest {
protected:
    // One frame whose events arrived at the moments given.
    static void timedFrame(std::initializer_list<std::pair<SDL_Event, double>> events) {
        for (const auto& [event, moment] : events) {
            engine::Input::inject(event, moment);
        }
        engine::Input::feedInjected();
        engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    }
};

TEST_F(MomentsTest, KeysKeepTheMomentsTheirPressAndReleaseCameIn) {
    auto& keys = engine::G::keys();
    EXPECT_EQ(keys.pressedMoment(Key::A), std::nullopt);
    // A tap inside one frame: both moments, and the edges as ever.
    timedFrame({{scripted::keyDown(Key::A), 10.0012}, {scripted::keyUp(Key::A), 10.0047}});
    EXPECT_EQ(keys.pressedMoment(Key::A), 10.0012);
    EXPECT_EQ(keys.releasedMoment(Key::A), 10.0047);
    EXPECT_TRUE(keys.justPressed(Key::A));
    timedFrame({{scripted::keyDown(Key::A), 10.02}, {scripted::keyDown(Key::A, true), 10.03}});
    EXPECT_TRUE(keys.justReleased(Key::A));
    EXPECT_EQ(keys.pressedMoment(Key::A), 10.02) << "an OS repeat is no press";
    // Left and right modifiers are one key: its moment is the first to go down.
    timedFrame({{scripted::keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), 11.0},
                {scripted::keyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), 11.5}});
    EXPECT_EQ(keys.pressedMoment(Key::SHIFT), 11.0);
    EXPECT_EQ(keys.pressedMoment(Key::ANY), std::nullopt);
    EXPECT_EQ(keys.pressedMoment(Key::NONE), std::nullopt);
}

TEST_F(MomentsTest, EventsInjectedWithoutAMomentCountFromWhenTheyAreTaken) {
    engine::clock::ManualMonotonicClock clock(50.0);
    engine::Input::inject(scripted::keyDown(Key::B));
    clock.setSeconds(50.25);
    engine::Input::feedInjected();
    engine::runFrameHooks(engine::FramePhase::Input, 1.0 / 60);
    EXPECT_EQ(engine::G::keys().pressedMoment(Key::B), 50.25);
}

TEST_F(MomentsTest, GamepadButtonsAndAxisPressesKeepTheirMoments) {
    frame({scripted::gamepadAdded(0)});
    auto pad = engine::G::gamepads().getByID(0);
    ASSERT_TRUE(pad);
    timedFrame({{scripted::buttonDown(0, GamepadButton::A), 3.25},
                {scripted::axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.3), 3.26},
                {scripted::axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9), 3.27}});
    EXPECT_EQ(pad->pressedMoment(GamepadButton::A), 3.25);
    EXPECT_EQ(pad->pressedMoment(GamepadButton::LEFT_TRIGGER), 3.27) << "past half only then";
    EXPECT_TRUE(pad->justPressed(GamepadButton::LEFT_TRIGGER));
    timedFrame({{scripted::buttonUp(0, GamepadButton::A), 3.5}});
    EXPECT_EQ(pad->releasedMoment(GamepadButton::A), 3.5);
    EXPECT_TRUE(pad->justReleased(GamepadButton::A));
}

} // namespace
