/*
 * Collects SDL input events between frames and passes them to the keyboard, gamepad and mouse
 * objects in one batch. The event hook calls handleEvent(), which filters and queues; the frame
 * hook calls update(), which drains the queue into the devices, steps them and evaluates the
 * actions. Scripted events wait in a separate list until takeInjected() hands them over with a
 * moment filled in.
 */
#include "engine/input/input.hpp"

#include "engine/app/hooks.hpp"
#include "engine/input/action.hpp"
#include "engine/input/gamepad_manager.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/input/mouse.hpp"
#include "engine/util/clock.hpp"

#include <array>

namespace engine {
namespace {

constexpr std::size_t kMaxQueuedMotion = 4096;

struct InputState {
    std::vector<TimedEvent> queued;
    std::vector<std::pair<SDL_Event, std::optional<double>>> injected;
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
    // The ids are kept because uninstall() needs them to remove the hooks. Without the installed
    // flag a second call would register everything again, and each event would be queued twice.
    s.hooks = {
        addSdlEventHook([](const SDL_Event& event, double moment) { handleEvent(event, moment); }),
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

void Input::handleEvent(const SDL_Event& event, double moment) {
    if (!isInputEvent(event.type)) {
        return;
    }
    auto& queued = state().queued;
    // Only the last position matters; the app may not update while it is in the background.
    if (event.type == SDL_MOUSEMOTION && !queued.empty() &&
        queued.back().event.type == SDL_MOUSEMOTION) {
        // Only a motion at the very end of the queue is replaced, so motions never cross another
        // event: move A, move B, click, move C is stored as B, click, C.
        queued.back() = {event, moment};
        return;
    }
    queued.push_back({event, moment});
}

void Input::update() {
    // The queue is moved out first, so an event queued while this batch is applied waits for the
    // next update. The clear() then puts the moved-from vector into a known empty state.
    auto events = std::move(state().queued);
    state().queued.clear();
    // The wheel total must be zeroed before the loop, as apply() adds to it.
    G::mouse().beginUpdate();
    for (const TimedEvent& timed : events) {
        G::keys().apply(timed.event, timed.moment);
        G::gamepads().apply(timed.event, timed.moment);
        G::mouse().apply(timed.event);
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

void Input::inject(const SDL_Event& event, std::optional<double> moment) {
    state().injected.emplace_back(event, moment);
}

std::vector<TimedEvent> Input::takeInjected() {
    auto injected = std::move(state().injected);
    state().injected.clear();
    // One clock reading serves the whole batch, so events injected without a moment all get the
    // same one.
    const double now = clock::monotonicSeconds();
    std::vector<TimedEvent> events;
    events.reserve(injected.size());
    for (const auto& [event, moment] : injected) {
        events.push_back({event, moment.value_or(now)});
    }
    return events;
}

void Input::feedInjected() {
    for (const TimedEvent& timed : takeInjected()) {
        runSdlEventHooks(timed.event, timed.moment);
    }
}

} // namespace engine
