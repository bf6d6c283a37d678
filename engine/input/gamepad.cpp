/*
 * Translates SDL controller events into button edges and axis values for one gamepad. apply()
 * feeds an EdgeTracker, directly for buttons and through applyAxis() for analog travel that counts
 * as a digital press; step() then makes the changes visible to the queries. After disconnect()
 * events are ignored and a fresh tracker answers everything as released.
 */
#include "engine/input/gamepad.hpp"

#include "engine/input/sdl_gamepad.hpp"

#include <SDL_events.h>

#include <algorithm>

namespace engine {

Gamepad::Gamepad(int id, SDL_JoystickID instanceId, std::string name,
                 SDL_GameController* controller)
    : id_(id), instanceId_(instanceId), name_(std::move(name)), controller_(controller),
      edges_(GamepadButton::MAX_ID + 1) {}

Gamepad::~Gamepad() {
    disconnect();
}

bool Gamepad::pressed(int buttonId) const {
    // ANY is -2, which the tracker would reject as out of range and answer with false, so it is
    // handled before the lookup.
    return buttonId == GamepadButton::ANY ? edges_.anyPressed() : edges_.pressed(buttonId);
}

bool Gamepad::justPressed(int buttonId) const {
    return buttonId == GamepadButton::ANY ? edges_.anyJustPressed() : edges_.justPressed(buttonId);
}

bool Gamepad::justReleased(int buttonId) const {
    return buttonId == GamepadButton::ANY ? edges_.anyJustReleased()
                                          : edges_.justReleased(buttonId);
}

int Gamepad::firstPressedID() const {
    for (int id = 0; id <= GamepadButton::MAX_ID; ++id) {
        if (edges_.pressed(id)) {
            return id;
        }
    }
    return -1;
}

int Gamepad::firstJustPressedID() const {
    for (int id = 0; id <= GamepadButton::MAX_ID; ++id) {
        if (edges_.justPressed(id)) {
            return id;
        }
    }
    return -1;
}

double Gamepad::axis(SDL_GameControllerAxis axis) const {
    if (!connected_ || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) {
        return 0;
    }
    return axes_[std::size_t(axis)];
}

std::optional<double> Gamepad::pressedMoment(int buttonId) const {
    return buttonId == GamepadButton::ANY ? std::nullopt : edges_.downMoment(buttonId);
}

std::optional<double> Gamepad::releasedMoment(int buttonId) const {
    return buttonId == GamepadButton::ANY ? std::nullopt : edges_.upMoment(buttonId);
}

bool Gamepad::apply(const SDL_Event& event, double moment) {
    if (!connected_) {
        return false;
    }
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int id = gamepadButtonFromSdl(SDL_GameControllerButton(event.cbutton.button));
        if (id < 0) {
            return false;
        }
        if (event.type == SDL_CONTROLLERBUTTONUP) {
            edges_.up(id, moment);
            return false;
        }
        // Read before down(), which sets this state; a repeated down event must not be reported as
        // a new press.
        bool wasDown = edges_.physicallyDown(id);
        edges_.down(id, moment);
        return !wasDown;
    }
    case SDL_CONTROLLERAXISMOTION:
        // The lowest raw value, -32768, divides to slightly below -1, hence the clamp.
        return applyAxis(SDL_GameControllerAxis(event.caxis.axis),
                         std::clamp(event.caxis.value / 32767.0, -1.0, 1.0), moment);
    default:
        return false;
    }
}

bool Gamepad::applyAxis(SDL_GameControllerAxis axis, double value, double moment) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) {
        return false;
    }
    axes_[std::size_t(axis)] = value;
    bool pressedNow = false;
    for (const AxisButton& a : axisButtons()) {
        if (a.axis != axis) {
            continue;
        }
        // Makes travel in the button's direction positive: value -0.6 with sign -1 gives 0.6 and
        // presses. Falling back to 0.45 changes nothing, as it lies between the thresholds; 0.39
        // releases.
        double along = value * a.sign;
        bool down = edges_.physicallyDown(a.buttonId);
        if (!down && along > kPressThreshold) {
            edges_.down(a.buttonId, moment);
            pressedNow = true;
        } else if (down && along < kReleaseThreshold) {
            edges_.up(a.buttonId, moment);
        }
    }
    return pressedNow;
}

void Gamepad::disconnect() {
    // Null for scripted gamepads and after the first call, so the destructor can repeat the
    // disconnect without closing the handle twice.
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (connected_) {
        connected_ = false;
        // A new tracker rather than reset(), which would keep the physical state and the press
        // moments. Buttons that were held give no just-released edge.
        edges_ = EdgeTracker(GamepadButton::MAX_ID + 1);
        axes_.fill(0);
    }
}

} // namespace engine
