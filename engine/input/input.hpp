#pragma once

#include <optional>
#include <vector>

#include <SDL_events.h>

namespace engine {

// An SDL event with the moment it was received, in seconds on clock::monotonicSeconds().
struct TimedEvent {
    SDL_Event event;
    double moment;
};

// The input layer's place in the frame. install() plugs it into the loop's hooks: every polled
// SDL event is queued, the Input frame phase applies the queue and starts the update (key,
// button and mouse edges, then every action evaluated), and a state switch resets the edges.
class Input {
public:
    // Idempotent; uninstall() takes the hooks out again.
    static void install();
    static void uninstall();

    // Queues a key, controller or mouse event received at `moment` for the next update; others
    // are ignored.
    static void handleEvent(const SDL_Event& event, double moment);
    // One update: applies the queued events in order, moves every edge on by one update, then
    // evaluates the actions.
    static void update();
    // Releases every key, button and action edge (state switch, a substate opening over a state
    // that stops updating). Keys held now stay released until they are pressed again.
    static void reset();
    // Back to the start: nothing held, no gamepads, empty queues (shutdown, tests).
    static void shutdown();

    // Scripted input: events queued here wait until the loop takes them, at the start of the
    // next frame, and go through the same path as polled events (stage events included). An
    // event given no moment counts as received when it is taken.
    static void inject(const SDL_Event& event, std::optional<double> moment = std::nullopt);
    static std::vector<TimedEvent> takeInjected();
    // Without a loop (engine tests): runs the SDL-event hooks on every injected event.
    static void feedInjected();
};

} // namespace engine
