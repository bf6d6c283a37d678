#pragma once

#include "engine/input/gamepad.hpp"

#include <memory>
#include <vector>

union SDL_Event;

namespace engine {

// Connected game controllers in slots 0..N: a new one takes the lowest free slot, a disconnected
// one frees its slot. SDL's game-controller subsystem is started the first time the manager is
// asked for a device; without it (or without any device) every lookup simply finds none.
class GamepadManager {
public:
    GamepadManager() = default;
    GamepadManager(const GamepadManager&) = delete;
    GamepadManager& operator=(const GamepadManager&) = delete;
    ~GamepadManager();

    // Occupied slots.
    int numActiveGamepads();
    // The gamepad in slot `id`; null when the slot is free.
    std::shared_ptr<Gamepad> getByID(int id);
    // The connected gamepads in slot order, and the one at `position` in that list (null past
    // its end).
    std::vector<std::shared_ptr<Gamepad>> getActiveGamepads();
    std::shared_ptr<Gamepad> getActiveGamepad(int position);
    // The gamepad that last pressed something; a newly connected one when there is none.
    std::shared_ptr<Gamepad> lastActive();

    // Off: only scripted gamepads exist (tests); real ones already open are disconnected.
    void setSystemDevices(bool enabled);

    // Called by the input update.
    void apply(const SDL_Event& event, double moment = 0);
    void step();
    void reset();
    // Disconnects everything and stops the subsystem if it was started here.
    void clear();

private:
    void openSystemDevices();
    void connect(SDL_JoystickID instanceId, std::string name, SDL_GameController* controller);
    void connectSystemDevice(int deviceIndex);
    void disconnect(SDL_JoystickID instanceId);
    std::shared_ptr<Gamepad> byInstance(SDL_JoystickID instanceId) const;

    std::vector<std::shared_ptr<Gamepad>> slots_;
    std::shared_ptr<Gamepad> lastActive_;
    bool systemEnabled_ = true;
    bool systemTried_ = false;
    bool subsystemStarted_ = false;
};

namespace G {
GamepadManager& gamepads();
} // namespace G

} // namespace engine
