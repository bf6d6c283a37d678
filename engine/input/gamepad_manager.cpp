/*
 * Keeps gamepads in numbered slots and routes SDL events to them by instance id. The SDL
 * controller subsystem is started lazily: step() and the public queries go through
 * openSystemDevices(), which connects what is plugged in. apply() adds and removes pads and passes
 * button and axis events on, while step() moves each pad's edges forward. A pad keeps its slot
 * number for as long as it is connected, so holes can appear in the middle of the list.
 */
#include "engine/input/gamepad_manager.hpp"

#include "engine/util/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

GamepadManager::~GamepadManager() {
    clear();
}

void GamepadManager::openSystemDevices() {
    if (!systemEnabled_ || systemTried_) {
        return;
    }
    // Set before the attempt, so a failed start is not retried and logged again on every query.
    systemTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarn(std::string("Gamepads unavailable: ") + SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        connectSystemDevice(i);
    }
}

int GamepadManager::numActiveGamepads() {
    openSystemDevices();
    return int(std::count_if(slots_.begin(), slots_.end(), [](const auto& p) { return p; }));
}

std::shared_ptr<Gamepad> GamepadManager::getByID(int id) {
    openSystemDevices();
    if (id < 0 || std::size_t(id) >= slots_.size()) {
        return nullptr;
    }
    // Can be null too: a slot inside the range is empty after its gamepad left.
    return slots_[std::size_t(id)];
}

std::vector<std::shared_ptr<Gamepad>> GamepadManager::getActiveGamepads() {
    openSystemDevices();
    std::vector<std::shared_ptr<Gamepad>> out;
    std::copy_if(slots_.begin(), slots_.end(), std::back_inserter(out),
                 [](const auto& p) { return p; });
    return out;
}

// Position counts connected gamepads only and differs from the id once there is a hole: with slot
// 0 empty and slot 1 taken, position 0 gives the gamepad with id 1.
std::shared_ptr<Gamepad> GamepadManager::getActiveGamepad(int position) {
    auto active = getActiveGamepads();
    if (position < 0 || std::size_t(position) >= active.size()) {
        return nullptr;
    }
    return active[std::size_t(position)];
}

std::shared_ptr<Gamepad> GamepadManager::lastActive() {
    openSystemDevices();
    return lastActive_;
}

void GamepadManager::setSystemDevices(bool enabled) {
    systemEnabled_ = enabled;
    if (enabled) {
        systemTried_ = false;
        return;
    }
    // Walks a copy, since disconnect() clears entries and shortens slots_. Scripted gamepads have
    // negative instance ids and stay connected.
    for (const auto& pad : std::vector(slots_)) {
        if (pad && pad->instanceId() >= 0) {
            disconnect(pad->instanceId());
        }
    }
}

std::shared_ptr<Gamepad> GamepadManager::byInstance(SDL_JoystickID instanceId) const {
    for (const auto& pad : slots_) {
        if (pad && pad->instanceId() == instanceId) {
            return pad;
        }
    }
    return nullptr;
}

void GamepadManager::connect(SDL_JoystickID instanceId, std::string name,
                             SDL_GameController* controller) {
    // The lowest empty slot is reused; without one, the id equals the current size, which is where
    // push_back() puts the pad.
    auto freeSlot = std::find(slots_.begin(), slots_.end(), nullptr);
    int id = int(freeSlot - slots_.begin());
    auto pad = std::make_shared<Gamepad>(id, instanceId, std::move(name), controller);
    if (freeSlot == slots_.end()) {
        slots_.push_back(pad);
    } else {
        *freeSlot = pad;
    }
    if (!lastActive_) {
        lastActive_ = pad;
    }
    logInfo("Gamepad " + std::to_string(id) + " connected: " + pad->name());
}

void GamepadManager::connectSystemDevice(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // SDL also announces the devices it found at start-up, which may already be open.
    if (byInstance(SDL_JoystickGetDeviceInstanceID(deviceIndex))) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarn(std::string("Cannot open gamepad: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    // The device index is only a position in SDL's current list; later events carry the instance
    // id, so the pad is filed under that.
    connect(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)),
            name ? name : "Gamepad", controller);
}

void GamepadManager::disconnect(SDL_JoystickID instanceId) {
    auto pad = byInstance(instanceId);
    if (!pad) {
        return;
    }
    slots_[std::size_t(pad->id())] = nullptr;
    pad->disconnect();
    // Trims empty slots at the end only, as the index of a remaining pad must stay equal to its
    // id. Removing id 0 of two leaves a hole and id 1 in place; removing id 1 after that empties
    // the list.
    while (!slots_.empty() && !slots_.back()) {
        slots_.pop_back();
    }
    if (lastActive_ == pad) {
        auto remaining =
            std::find_if(slots_.begin(), slots_.end(), [](const auto& p) { return p; });
        lastActive_ = remaining == slots_.end() ? nullptr : *remaining;
    }
    logInfo("Gamepad " + std::to_string(pad->id()) + " disconnected");
}

void GamepadManager::apply(const SDL_Event& event, double moment) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Scripted gamepads are announced with their (negative) instance id, real ones with
        // their device index.
        if (event.cdevice.which < 0) {
            if (!byInstance(event.cdevice.which)) {
                connect(event.cdevice.which,
                        "Scripted gamepad " + std::to_string(-event.cdevice.which - 1), nullptr);
            }
        } else if (systemEnabled_ && subsystemStarted_) {
            connectSystemDevice(event.cdevice.which);
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        disconnect(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
        auto which =
            event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which : event.cbutton.which;
        auto pad = byInstance(which);
        // Only a new press moves lastActive_; releases and stick travel that presses nothing leave
        // it alone.
        if (pad && pad->apply(event, moment)) {
            lastActive_ = pad;
        }
        return;
    }
    default:
        return;
    }
}

void GamepadManager::step() {
    openSystemDevices();
    for (const auto& pad : slots_) {
        if (pad) {
            pad->step();
        }
    }
}

void GamepadManager::reset() {
    for (const auto& pad : slots_) {
        if (pad) {
            pad->reset();
        }
    }
}

void GamepadManager::clear() {
    // Pads are closed before the subsystem quits, while their SDL handles are still valid. Anyone
    // still holding a shared pointer keeps a gamepad that reads as released.
    for (const auto& pad : slots_) {
        if (pad) {
            pad->disconnect();
        }
    }
    slots_.clear();
    lastActive_ = nullptr;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        subsystemStarted_ = false;
    }
    // Lets the next query start the subsystem again, if system devices are enabled.
    systemTried_ = false;
}

namespace G {
GamepadManager& gamepads() {
    // Never destroyed: actions held in statics may read it at exit.
    static auto* manager = new GamepadManager();
    return *manager;
}
} // namespace G

} // namespace engine
