#include "engine/input/input.hpp"

#include "engine/app/hooks.hpp"
#include "engine/input/action.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"

#include <array>

namespace engine {
namespace {

constexpr std::size_t kMaxQueuedMotion = 4096;

struct InputState {
    std::vector<SDL_Event> queued;
    std::vector<SDL_Event> injected;
    std::array<HookId, 3> hooks{};
    bool installed = false;
};

// Never destroyed: actions and devices may be touched by other statics at exit.
InputState& state() {
    static auto* s = new InputState();
    return *s;
}

bool isInputEvent(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

} // namespace

void Input::install() {
    auto& s = state();
    if (s.installed) {
        return;
    }
    s.installed = true;
    s.hooks = {
        addSdlEventHook([](const SDL_Event& event) { handleEvent(event); }),
        addFrameHook(FramePhase::Input, [](double) { update(); }),
        addSwitchHook(SwitchPhase::Input, [] { reset(); }),
    };
}

void Input::uninstall() {
    auto& s = state();
    if (!s.installed) {
        return;
    }
    for (HookId id : s.hooks) {
        removeHook(id);
    }
    s.installed = false;
}

void Input::handleEvent(const SDL_Event& event) {
    if (!isInputEvent(event.type)) {
        return;
    }
    auto& queued = state().queued;
    // Only the last position matters; the app may not update while it is in the background.
    if (event.type == SDL_MOUSEMOTION && !queued.empty() && queued.back().type == SDL_MOUSEMOTION) {
        queued.back() = event;
        return;
    }
    queued.push_back(event);
}

void Input::update() {
    auto events = std::move(state().queued);
    state().queued.clear();
    G::mouse().beginUpdate();
    for (const SDL_Event& event : events) {
        G::keys().apply(event);
        G::gamepads().apply(event);
        G::mouse().apply(event);
    }
    G::keys().step();
    G::gamepads().step();
    G::mouse().step();
    ActionDigital::evaluateAll();
}

void Input::reset() {
    G::keys().reset();
    G::gamepads().reset();
    G::mouse().reset();
    ActionDigital::resetAll();
}

void Input::shutdown() {
    auto& s = state();
    s.queued.clear();
    s.injected.clear();
    G::keys().clear();
    G::gamepads().clear();
    G::mouse().clear();
    ActionDigital::resetAll();
}

void Input::inject(const SDL_Event& event) {
    state().injected.push_back(event);
}

std::vector<SDL_Event> Input::takeInjected() {
    auto events = std::move(state().injected);
    state().injected.clear();
    return events;
}

void Input::feedInjected() {
    for (const SDL_Event& event : takeInjected()) {
        runSdlEventHooks(event);
    }
}

} // namespace engine
