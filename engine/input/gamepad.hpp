#pragma once

#include "engine/input/edge_tracker.hpp"
#include "engine/input/gamepad_button.hpp"

#include <array>
#include <optional>
#include <string>

#include <SDL_gamecontroller.h>

union SDL_Event;

namespace engine {

// One connected game controller in its slot. Button states by `GamepadButton` id follow the
// keyboard's edge rules; triggers and digital stick directions press past 0.5 and release below
// 0.4. A disconnected gamepad keeps answering, with everything released.
class Gamepad {
public:
    static constexpr double kPressThreshold = 0.5;
    static constexpr double kReleaseThreshold = 0.4;

    // `controller` is owned and closed at disconnection; null for a scripted gamepad.
    Gamepad(int id, SDL_JoystickID instanceId, std::string name, SDL_GameController* controller);
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // The slot number, which action inputs name as their gamepad id.
    int id() const { return id_; }
    bool connected() const { return connected_; }
    const std::string& name() const { return name_; }

    bool pressed(int buttonId) const;
    bool justPressed(int buttonId) const;
    bool justReleased(int buttonId) const;
    bool anyPressed() const { return pressed(GamepadButton::ANY); }
    bool anyJustPressed() const { return justPressed(GamepadButton::ANY); }
    bool anyJustReleased() const { return justReleased(GamepadButton::ANY); }
    // The lowest id in that state, -1 when none.
    int firstPressedID() const;
    int firstJustPressedID() const;
    // Analog value, -1..1 for the sticks (down and right positive) and 0..1 for the triggers.
    double axis(SDL_GameControllerAxis axis) const;

    // When the button last went down or up (clock::monotonicSeconds()); empty before the
    // first time and for ANY.
    std::optional<double> pressedMoment(int buttonId) const;
    std::optional<double> releasedMoment(int buttonId) const;

    // Called by the gamepad manager with the moment the event was received. apply() returns
    // true when the event pressed something.
    SDL_JoystickID instanceId() const { return instanceId_; }
    bool apply(const SDL_Event& event, double moment = 0);
    void step() { edges_.step(); }
    void reset() { edges_.reset(); }
    void disconnect();

private:
    bool applyAxis(SDL_GameControllerAxis axis, double value, double moment);

    int id_;
    SDL_JoystickID instanceId_;
    std::string name_;
    SDL_GameController* controller_;
    bool connected_ = true;
    EdgeTracker edges_;
    std::array<double, SDL_CONTROLLER_AXIS_MAX> axes_{};
};

} // namespace engine
